#include "platform/navigation/NeighbourGrid.h"

namespace engine {

NeighbourGrid::NeighbourGrid(float cellSize) : inverseCell_(1.0f / cellSize) {}

void NeighbourGrid::Clear() {
  added_.clear();
  filed_.clear();
  starts_.clear();
}

void NeighbourGrid::Add(int id, float x, float z) {
  const int cx = Cell(x), cz = Cell(z);
  if (added_.empty()) {
    minX_ = maxX_ = cx;
    minZ_ = maxZ_ = cz;
  } else {
    minX_ = std::min(minX_, cx);
    maxX_ = std::max(maxX_, cx);
    minZ_ = std::min(minZ_, cz);
    maxZ_ = std::max(maxZ_, cz);
  }
  added_.push_back({x, z, cx, cz, id});
}

void NeighbourGrid::File() {
  filed_.resize(added_.size());
  starts_.clear();
  if (added_.empty()) return;
  columns_ = maxX_ - minX_ + 1;
  const long long cells = static_cast<long long>(columns_) * (maxZ_ - minZ_ + 1);
  if (cells > kMostCells) {
    // Row by row, cell by cell, the last added first in each.
    std::reverse_copy(added_.begin(), added_.end(), filed_.begin());
    std::stable_sort(filed_.begin(), filed_.end(), [](const Point& a, const Point& b) {
      return a.cz != b.cz ? a.cz < b.cz : a.cx < b.cx;
    });
    return;
  }
  // Counted into each cell, then filed from the last added on; filing moves each cell's start
  // on to the next cell's, so the starts are counted one cell along to begin with.
  starts_.assign(static_cast<size_t>(cells) + 2, 0);
  auto cellOf = [&](const Point& p) {
    return static_cast<size_t>((p.cz - minZ_) * columns_ + (p.cx - minX_));
  };
  for (const Point& p : added_) ++starts_[cellOf(p) + 2];
  for (size_t c = 2; c < starts_.size(); ++c) starts_[c] += starts_[c - 1];
  for (auto p = added_.rbegin(); p != added_.rend(); ++p)
    filed_[static_cast<size_t>(starts_[cellOf(*p) + 1]++)] = *p;
  starts_.pop_back();
}

void NeighbourGrid::Halve(int z, int x0, int x1, int& from, int& to) const {
  auto before = [](const Point& p, std::pair<int, int> cell) {
    return p.cz != cell.first ? p.cz < cell.first : p.cx < cell.second;
  };
  from = static_cast<int>(std::lower_bound(filed_.begin(), filed_.end(), std::pair{z, x0}, before) -
                          filed_.begin());
  to = static_cast<int>(
      std::lower_bound(filed_.begin() + from, filed_.end(), std::pair{z, x1 + 1}, before) -
      filed_.begin());
}

}  // namespace engine
