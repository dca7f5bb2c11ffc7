#pragma once
// Lays its active children out in a grid of equal cells, row by row from the top left, each
// frame before drawing: a list that rows are added to (or removed from) needs no placing code.
// One column makes a plain vertical list.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace engine {

class GridLayoutGroup : public Behaviour {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};  ///< [canvas units]
  glm::vec2 spacing{0.0f, 0.0f};       ///< Between cells. [canvas units]
  glm::vec2 padding{0.0f, 0.0f};       ///< From the left and top edges. [canvas units]
  int columns = 1;                     ///< [Limit: >= 1; less is taken as 1]

  // Places every active child now; also run each frame.
  void Arrange();

 protected:
  void LateUpdate() override { Arrange(); }
};

}  // namespace engine
