#pragma once
// The screen rectangle of a widget: anchors in its parent's rectangle, a pivot, a position and a
// size in canvas units (the canvas's reference resolution), laid out through the parent chain up
// to the Canvas and scaled to the real screen.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Canvas;

// An axis-aligned rectangle in screen pixels, origin bottom-left like Input.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges count as inside, so a point on the seam of two widgets hits the upper one.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
};

class RectTransform : public Component {
 public:
  // Fractions (0..1) of the parent's rectangle where the corners are anchored.
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle (0..1 of its size) that anchoredPosition places.
  glm::vec2 pivot{0.5f, 0.5f};
  // Canvas units: the pivot's offset from the anchor point; the size beyond the anchors' span.
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // The object's RectTransform, added when it has none (every widget needs one).
  static RectTransform& Require(SceneObject& object);

  // Fills the parent's rectangle exactly.
  void Stretch();
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // Pixels on the screen, through every parent up to the canvas; a Canvas's own object covers
  // the whole screen. Derived on every call, so a layout change shows at once.
  Rect screenRect() const;
  // This rectangle laid out in a parent's screen rectangle at a canvas scale.
  Rect LayoutIn(const Rect& parent, float scale) const;
  // The size in canvas units (what sizeDelta and anchoredPosition are measured in).
  glm::vec2 size() const;
  // Screen pixels per canvas unit of the canvas above (the default scale when there is none).
  float scaleFactor() const;
  // The same for a canvas already found (or none).
  static float ScaleUnder(const Canvas* canvas);
  // The anchoredPosition that would put this rectangle's pivot on the screen point.
  glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const;

  // The nearest RectTransform above, or nullptr at a canvas or a root.
  RectTransform* parentRect() const;
  Canvas* canvas() const;

 protected:
  void OnAttached() override;

 private:
  // The rectangle this one is laid out in: the parent's, or the whole screen.
  Rect ParentScreenRect() const;
};

}  // namespace engine
