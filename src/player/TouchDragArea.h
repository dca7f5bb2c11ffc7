#pragma once
// The screen area whose drags turn the human fighter's view. The touch controls' drag field
// derives from it and fills TouchDist every frame; without one the view does not turn.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

class TouchDragArea : public engine::Behaviour {
 public:
  // Screen pixels dragged since the previous frame; zero while the area is not pressed.
  glm::vec2 TouchDist{0.0f};
};
