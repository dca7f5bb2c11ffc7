// The neighbour grid against a search of every point: the same points within range, each once,
// wherever the points and the range fall on the cells, and handed over in the grid's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <tuple>
#include <vector>

#include "platform/navigation/NeighbourGrid.h"

namespace {

using engine::NeighbourGrid;

struct Point {
  float x, z;
};

std::vector<int> Within(const std::vector<Point>& points, float x, float z, float range) {
  std::vector<int> ids;
  for (size_t i = 0; i < points.size(); ++i) {
    const float dx = points[i].x - x, dz = points[i].z - z;
    if (dx * dx + dz * dz <= range * range) ids.push_back(static_cast<int>(i));
  }
  return ids;
}

// The distance handed over with each point is its squared distance, as the crowd ranks its
// neighbours by it.
std::vector<int> Found(const NeighbourGrid& grid, float x, float z, float range,
                       const std::vector<Point>& points = {}) {
  std::vector<int> ids;
  grid.ForEachWithin(x, z, range, [&](int id, float dist2) {
    ids.push_back(id);
    if (points.empty()) return;
    const float dx = points[id].x - x, dz = points[id].z - z;
    EXPECT_EQ(dist2, dx * dx + dz * dz);
  });
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The order the crowd's ranking of equally near neighbours depends on: cell rows from the least
// z up, the cells of a row from the least x up, and in a cell the one added last first.
std::vector<int> InGridOrder(const std::vector<Point>& points, float cell, float x, float z,
                             float range) {
  std::vector<int> ids = Within(points, x, z, range);
  const float inverse = 1.0f / cell;
  auto key = [&](int id) {
    return std::tuple(std::floor(points[id].z * inverse), std::floor(points[id].x * inverse), -id);
  };
  std::sort(ids.begin(), ids.end(), [&](int a, int b) { return key(a) < key(b); });
  return ids;
}

std::vector<int> Visited(const NeighbourGrid& grid, float x, float z, float range) {
  std::vector<int> ids;
  grid.ForEachWithin(x, z, range, [&](int id, float) { ids.push_back(id); });
  return ids;
}

struct GridCase {
  const char* name;
  float cell, spread, range;
  int points;
};

class NeighbourGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(NeighbourGridTest, FindsExactlyThePointsWithinRangeEachOnce) {
  const GridCase& c = GetParam();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-c.spread, c.spread);
  NeighbourGrid grid(c.cell);
  // Filled twice: what the first filling left must not show up in the second.
  for (int filling = 0; filling < 2; ++filling) {
    std::vector<Point> points;
    for (int i = 0; i < c.points; ++i) points.push_back({place(random), place(random)});
    // Some on cell borders exactly, and some on top of each other.
    points.push_back({0.0f, 0.0f});
    points.push_back({c.cell, -c.cell});
    points.push_back(points.front());
    grid.Clear();
    for (size_t i = 0; i < points.size(); ++i)
      grid.Add(static_cast<int>(i), points[i].x, points[i].z);
    grid.File();
    for (const Point& p : points) {
      ASSERT_EQ(Found(grid, p.x, p.z, c.range, points), Within(points, p.x, p.z, c.range));
      ASSERT_EQ(Visited(grid, p.x, p.z, c.range), InGridOrder(points, c.cell, p.x, p.z, c.range));
    }
    ASSERT_EQ(Found(grid, c.cell, 0.0f, c.range), Within(points, c.cell, 0.0f, c.range));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourGridTest,
    ::testing::Values(GridCase{"RangeAboutACell", 2.0f, 10.0f, 1.8f, 300},
                      GridCase{"RangeOverSeveralCells", 2.0f, 10.0f, 5.4f, 200},
                      GridCase{"DensePackInFewCells", 2.0f, 2.5f, 1.8f, 200},
                      GridCase{"MoreCellsThanATableHolds", 0.25f, 40.0f, 1.0f, 400},
                      GridCase{"NoRange", 2.0f, 5.0f, 0.0f, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NeighbourGridEmpty, FindsNothing) {
  NeighbourGrid grid(2.0f);
  EXPECT_TRUE(Found(grid, 0.0f, 0.0f, 100.0f).empty());
  grid.Add(0, 1.0f, 1.0f);
  grid.File();
  grid.Clear();
  EXPECT_TRUE(Found(grid, 1.0f, 1.0f, 1.0f).empty());
}

}  // namespace
