#pragma once
// Points on the floor filed by the square cell they stand in, to find every one within a range
// of a place exactly: each point is in one cell, so a search visits only the cells its range
// covers and tests the points there, with no candidate left out and none seen twice. The points
// are kept side by side, row after row of cells, so that the cells a search covers in a row are
// one run of points.

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

class NeighbourGrid {
 public:
  // cellSize in world units, > 0: about the usual search range, so a search covers few cells.
  explicit NeighbourGrid(float cellSize);

  void Clear();
  // Files point id (0 and up, one call each) at (x, z) across the floor.
  void Add(int id, float x, float z);
  // Sorts the points added since Clear into their cells; before any search.
  void File();

  // Calls visit(id, dist2) for every point filed within range of (x, z), with its squared
  // distance across the floor from (x, z), worked out from its coordinates minus x and z: cell
  // rows in turn (z), the cells of a row in turn (x), and in a cell the last added first.
  template <class Visit>
  void ForEachWithin(float x, float z, float range, Visit&& visit) const {
    if (filed_.empty()) return;
    const int x0 = std::max(Cell(x - range), minX_), x1 = std::min(Cell(x + range), maxX_);
    const int z0 = std::max(Cell(z - range), minZ_), z1 = std::min(Cell(z + range), maxZ_);
    if (x0 > x1) return;
    const float range2 = range * range;
    for (int cz = z0; cz <= z1; ++cz) {
      int from = 0, to = 0;
      Run(cz, x0, x1, from, to);
      for (int i = from; i < to; ++i) {
        const Point& p = filed_[static_cast<size_t>(i)];
        const float dx = p.x - x, dz = p.z - z;
        const float dist2 = dx * dx + dz * dz;
        if (dist2 <= range2) visit(p.id, dist2);
      }
    }
  }

 private:
  struct Point {
    float x, z;
    int cx, cz;
    int id;
  };
  // At most this many cells get a table of where each one's points start; points spread wider
  // than that are found by halving instead.
  static constexpr long long kMostCells = 1 << 16;

  // Cells this far out hold everything beyond them: no cell number overflows.
  static constexpr float kFarthestCell = 1e6f;

  // The cell is the whole number at or below v over the cell size: truncated toward zero, and
  // one less where that went up, which is what a floor call works out at several times the
  // cost where the machine has no instruction for it.
  int Cell(float v) const {
    const float c = std::clamp(v * inverseCell_, -kFarthestCell, kFarthestCell);
    const int toward = static_cast<int>(c);
    return toward - (c < static_cast<float>(toward) ? 1 : 0);
  }
  // The run of points in the cells from x0 to x1 of row z: filed_ from from to to.
  void Run(int z, int x0, int x1, int& from, int& to) const {
    if (!starts_.empty()) {
      const int row = (z - minZ_) * columns_ - minX_;
      from = starts_[static_cast<size_t>(row + x0)];
      to = starts_[static_cast<size_t>(row + x1 + 1)];
      return;
    }
    Halve(z, x0, x1, from, to);
  }
  void Halve(int z, int x0, int x1, int& from, int& to) const;

  float inverseCell_;
  std::vector<Point> added_, filed_;
  // Where each cell's points start in filed_, row after row, and one past the last; empty when
  // the points spread over more than kMostCells.
  std::vector<int> starts_;
  int minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0, columns_ = 0;
};

}  // namespace engine
