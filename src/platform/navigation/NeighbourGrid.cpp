#include "platform/navigation/NeighbourGrid.h"

namespace engine {

NeighbourGrid::NeighbourGrid(float cellSize)
    : inverseCell_(1.0f / cellSize), heads_(kBuckets, -1) {}

void NeighbourGrid::Clear() {
  // Only the buckets in use are emptied: a few dozen points leave most of them untouched.
  for (const Entry& e : entries_) heads_[Bucket(e.cx, e.cz)] = -1;
  entries_.clear();
}

void NeighbourGrid::Add(int id, float x, float z) {
  const int cx = Cell(x), cz = Cell(z);
  int& head = heads_[Bucket(cx, cz)];
  entries_.push_back({x, z, cx, cz, id, head});
  head = static_cast<int>(entries_.size()) - 1;
}

}  // namespace engine
