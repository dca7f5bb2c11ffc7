#pragma once
// Points on the floor filed by the square cell they stand in, to find every one within a range
// of a place exactly: each point is in one cell, so a search visits only the cells its range
// covers and tests the points there, with no candidate left out and none seen twice.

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

  // Calls visit(id, dist2) for every point filed within range of (x, z), in no particular order,
  // with its squared distance across the floor from (x, z), worked out from its coordinates
  // minus x and z.
  template <class Visit>
  void ForEachWithin(float x, float z, float range, Visit&& visit) const {
    const int x0 = Cell(x - range), x1 = Cell(x + range);
    const int z0 = Cell(z - range), z1 = Cell(z + range);
    const float range2 = range * range;
    for (int cz = z0; cz <= z1; ++cz)
      for (int cx = x0; cx <= x1; ++cx)
        for (int i = heads_[Bucket(cx, cz)]; i >= 0; i = entries_[i].next) {
          const Entry& e = entries_[i];
          if (e.cx != cx || e.cz != cz) continue;
          const float dx = e.x - x, dz = e.z - z;
          const float dist2 = dx * dx + dz * dz;
          if (dist2 <= range2) visit(e.id, dist2);
        }
  }

 private:
  struct Entry {
    float x, z;
    int cx, cz;
    int id;
    int next;
  };
  // Buckets the cells share; a cell's points are told apart from others in its bucket by their
  // cell. A power of two.
  static constexpr int kBuckets = 1024;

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
  static int Bucket(int cx, int cz) {
    const unsigned h =
        static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cz) * 19349663u;
    return static_cast<int>(h & (kBuckets - 1));
  }

  float inverseCell_;
  std::vector<int> heads_;
  std::vector<Entry> entries_;
};

}  // namespace engine
