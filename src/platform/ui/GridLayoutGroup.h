#pragma once
// Lays its active children out in a grid of equal cells, row by row from the top left, each
// frame before drawing: a list that rows are added to (or removed from) needs no placing code.
// One column makes a plain vertical list.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class RectTransform;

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

 private:
  // The child's rectangle, kept by its place among the children: a list is laid out every
  // frame, and looking each row's rectangle up among its components was most of the layout.
  RectTransform& RectOf(std::size_t place, SceneObject& child);

  struct Cell {
    const SceneObject* child = nullptr;
    Ref<RectTransform> rect;  // the child's own while it lives: a component never moves
  };
  std::vector<Cell> cells_;
};

}  // namespace engine
