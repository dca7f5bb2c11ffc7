#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::Arrange() {
  const int perRow = std::max(columns, 1);
  int index = 0;
  for (const auto& child : gameObject().children()) {
    if (!child->activeSelf()) continue;
    RectTransform& rect = RectTransform::Require(*child);
    const glm::vec2 cell{static_cast<float>(index % perRow), static_cast<float>(index / perRow)};
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.pivot = {0.0f, 1.0f};
    rect.sizeDelta = cellSize;
    rect.anchoredPosition = {padding.x + cell.x * (cellSize.x + spacing.x),
                             -padding.y - cell.y * (cellSize.y + spacing.y)};
    ++index;
  }
}

}  // namespace engine
