#include "platform/ui/GridLayoutGroup.h"

#include <vector>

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

// The rows' rectangles are kept from frame to frame: a row that moves, one destroyed and one
// added in its place must each still be laid out where they now stand.
TEST(GridLayoutGroup, RowsThatMoveOrAreReplacedTakeTheirNewCells) {
  UiTestScene s;
  engine::RectTransform& area = s.Place("grid", {960.0f, 540.0f}, {400.0f, 400.0f});
  auto& grid = area.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = {100.0f, 50.0f};
  std::vector<engine::RectTransform*> rows;
  for (int i = 0; i < 3; ++i)
    rows.push_back(
        &s.Place("row" + std::to_string(i), {0.0f, 0.0f}, {1.0f, 1.0f}, &area.gameObject()));
  s.Step();
  const float top = area.screenRect().max().y;
  auto rowAt = [&](const engine::RectTransform& r) {
    return (top - r.screenRect().max().y) / 50.0f;
  };
  EXPECT_FLOAT_EQ(rowAt(*rows[2]), 2.0f);

  rows[0]->gameObject().SetAsLastSibling();  // row0 goes to the bottom
  s.world.Destroy(rows[1]->gameObject());    // gone at the frame's end: row2 moves up
  s.Step(2);
  EXPECT_FLOAT_EQ(rowAt(*rows[2]), 0.0f);
  EXPECT_FLOAT_EQ(rowAt(*rows[0]), 1.0f);

  engine::RectTransform& added = s.Place("added", {0.0f, 0.0f}, {1.0f, 1.0f}, &area.gameObject());
  s.Step();
  EXPECT_FLOAT_EQ(rowAt(added), 2.0f);
  EXPECT_FLOAT_EQ(added.sizeDelta.x, 100.0f);
}

}  // namespace
