#pragma once
// Finds widgets on screen by name, as scripts address them: the K-th active object of that name
// that carries a rectangle, in hierarchy order.

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {

class Engine;

class WidgetLocator {
 public:
  // The centre of the widget's screen rectangle, or nothing when there is no such widget.
  static std::optional<glm::vec2> Centre(const Engine& engine, const std::string& name, int index);
  // Its whole screen rectangle.
  static std::optional<Rect> ScreenRect(const Engine& engine, const std::string& name, int index);
};

}  // namespace engine
