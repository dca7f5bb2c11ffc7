#pragma once
// Small builders for the battle's widgets: rectangles anchored to a point of their parent,
// panels, labels, icons drawn in code, buttons and the target health slider.

#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class RectTransform;
class SceneObject;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace content {

enum class IconShape {
  Skull,
  Person,
  Heart,
  Bullet,
  Gear,
  Book,
  Coin,
  Ring,
  Disc,
  CrossHair,
  Star,
  Lock,
};

// A white picture of the shape on a transparent ground, tinted by the Image's colour; drawn once
// and shared.
const engine::Sprite& IconSprite(IconShape shape);
// A white rounded rectangle, for panels and buttons.
const engine::Sprite& PanelSprite();

// Anchored (and pivoted) at a point of the parent, offset by position, of the given size; all in
// canvas units.
engine::RectTransform& Rect(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size);
engine::RectTransform& Panel(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, glm::vec4 colour);
engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                    int fontSize, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
engine::RectTransform& Icon(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, float size, IconShape shape, glm::vec4 colour);
engine::Button& RoundButton(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, IconShape shape, glm::vec4 colour);
engine::Button& TextButton(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& caption,
                           glm::vec4 colour);
// A bar that only shows a value: pointers pass through it.
engine::Slider& HealthSlider(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                             glm::vec4 back, glm::vec4 fill);

}  // namespace content
