#pragma once
// The outline highlight: while enabled, every mesh on its object and below is drawn with a
// coloured rim of a fixed width on screen. Enabling and disabling the component is the switch.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Outline : public Component {
 public:
  glm::vec4 color{1.0f, 0.25f, 0.15f, 1.0f};
  float width = 3.0f;  // pixels on a 1080-pixel-high screen; scales with the window
};

}  // namespace engine
