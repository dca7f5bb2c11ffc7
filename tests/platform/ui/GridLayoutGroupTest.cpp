#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"

namespace {

using uitest::UiTestScene;

TEST(GridLayoutGroup, ActiveChildrenFillCellsRowByRowFromTheTopLeft) {
  UiTestScene s;
  engine::RectTransform& area = s.Place("grid", {960.0f, 540.0f}, {400.0f, 400.0f});
  auto& grid = area.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {100.0f, 50.0f};
  grid.spacing = {10.0f, 20.0f};
  grid.columns = 2;
  engine::RectTransform* cells[4];
  for (int i = 0; i < 4; ++i)
    cells[i] = &s.Place("cell" + std::to_string(i), {0.0f, 0.0f}, {1.0f, 1.0f}, &area.gameObject());
  cells[1]->gameObject().SetActive(false);  // skipped: the next child takes its cell
  s.Step();

  const engine::Rect box = area.screenRect();
  const glm::vec2 topLeft{box.min.x, box.max().y};
  const glm::vec2 expected[] = {{0.0f, 0.0f}, {110.0f, 0.0f}, {0.0f, -70.0f}};
  const int shown[] = {0, 2, 3};
  for (int k = 0; k < 3; ++k) {
    const engine::Rect r = cells[shown[k]]->screenRect();
    EXPECT_FLOAT_EQ(r.min.x - topLeft.x, expected[k].x) << "cell " << shown[k];
    EXPECT_FLOAT_EQ(r.max().y - topLeft.y, expected[k].y) << "cell " << shown[k];
    EXPECT_FLOAT_EQ(r.size.x, 100.0f);
    EXPECT_FLOAT_EQ(r.size.y, 50.0f);
  }
}

}  // namespace
