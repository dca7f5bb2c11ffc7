/*
 * Gives each active child the next cell, left to right and then down, by writing into the child's
 * RectTransform.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Arrange() {
  const int perRow = std::max(columns, 1);
  int index = 0;
  const auto& children = gameObject().children();
  for (std::size_t place = 0; place < children.size(); ++place) {
    SceneObject& child = *children[place];
    // Inactive children do not advance index, so the grid closes up over them.
    if (!child.activeSelf()) continue;
    RectTransform& rect = RectOf(place, child);
    const glm::vec2 cell{static_cast<float>(index % perRow), static_cast<float>(index / perRow)};
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.pivot = {0.0f, 1.0f};
    rect.sizeDelta = cellSize;
    // y falls as rows go down: index 5 in 3 columns is cell (2, 1), so 100-unit cells 10 apart
    // without padding put it at (220, -110).
    rect.anchoredPosition = {padding.x + cell.x * (cellSize.x + spacing.x),
                             -padding.y - cell.y * (cellSize.y + spacing.y)};
    ++index;
  }
}

RectTransform& GridLayoutGroup::RectOf(std::size_t place, SceneObject& child) {
  // After a reorder the slot holds another child, so the rectangle is looked up again.
  if (place < cells_.size() && cells_[place].child == &child)
    if (RectTransform* rect = cells_[place].rect.get()) return *rect;
  RectTransform& rect = RectTransform::Require(child);
  if (place >= cells_.size()) cells_.resize(place + 1);
  cells_[place] = {&child, rect};
  return rect;
}

}  // namespace engine
