#include "platform/navigation/WallGrid.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>

namespace engine {

namespace {

// World units: about a near agent's query range, so a look covers a few cells.
constexpr float kCell = 2.0f;
constexpr float kInverseCell = 1.0f / kCell;
// A look takes in the cells this much (world units) beyond its range as well: an edge the
// boundary's rounded distance puts just within range lies within a hair of it, far less than
// this.
constexpr float kSlack = 0.01f;

// The filter's own test of a polygon, by its flags.
bool Passes(const dtPoly& poly, const dtQueryFilter& filter) {
  return (poly.flags & filter.getIncludeFlags()) != 0 &&
         (poly.flags & filter.getExcludeFlags()) == 0;
}

}  // namespace

// A cell's column and row: clamped onto the grid first, then truncated, which is the floor
// there.
int WallGrid::Column(float x) const {
  return static_cast<int>(
      std::clamp((x - minX_) * kInverseCell, 0.0f, static_cast<float>(columns_ - 1)));
}

int WallGrid::Row(float z) const {
  return static_cast<int>(
      std::clamp((z - minZ_) * kInverseCell, 0.0f, static_cast<float>(rows_ - 1)));
}

void WallGrid::Build(const dtNavMesh& mesh, const dtQueryFilter& filter) {
  built_ = true;
  usable_ = false;
  mesh_ = &mesh;
  include_ = filter.getIncludeFlags();
  exclude_ = filter.getExcludeFlags();
  edges_.clear();
  cellStart_.clear();
  cellEdges_.clear();
  const dtMeshTile* tile = nullptr;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (!t->header) continue;
    if (tile) return;
    tile = t;
  }
  if (!tile) return;
  // What the boundary takes for a wall: an edge with no polygon beside it, or one beside it the
  // filter leaves out. Edges to another tile it cuts into pieces; then this cannot tell.
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND) continue;
    for (int j = 0; j < poly.vertCount; ++j) {
      const unsigned short nei = poly.neis[j];
      if (nei & DT_EXT_LINK) return;
      if (nei != 0) {
        const unsigned int idx = nei - 1u;
        if (Passes(tile->polys[idx], filter)) continue;
      }
      Edge& e = edges_.emplace_back();
      dtVcopy(e.p, &tile->verts[poly.verts[j] * 3]);
      dtVcopy(e.q, &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3]);
    }
  }
  usable_ = true;
  if (edges_.empty()) return;
  float maxX = edges_[0].p[0], maxZ = edges_[0].p[2];
  minX_ = maxX;
  minZ_ = maxZ;
  for (const Edge& e : edges_) {
    minX_ = std::min({minX_, e.p[0], e.q[0]});
    minZ_ = std::min({minZ_, e.p[2], e.q[2]});
    maxX = std::max({maxX, e.p[0], e.q[0]});
    maxZ = std::max({maxZ, e.p[2], e.q[2]});
  }
  columns_ = static_cast<int>((maxX - minX_) * kInverseCell) + 1;
  rows_ = static_cast<int>((maxZ - minZ_) * kInverseCell) + 1;
  // Counted, then filed: each edge in every cell its bounds cover.
  cellStart_.assign(static_cast<size_t>(columns_ * rows_) + 1, 0);
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
      cellEdges_.assign(static_cast<size_t>(cellStart_.back()), 0);
    }
    for (size_t e = 0; e < edges_.size(); ++e) {
      const Edge& edge = edges_[e];
      const int c0 = Column(std::min(edge.p[0], edge.q[0])),
                c1 = Column(std::max(edge.p[0], edge.q[0]));
      const int r0 = Row(std::min(edge.p[2], edge.q[2])), r1 = Row(std::max(edge.p[2], edge.q[2]));
      for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
          const size_t cell = static_cast<size_t>(r * columns_ + c);
          if (pass == 0)
            ++cellStart_[cell + 1];
          else
            cellEdges_[static_cast<size_t>(cellStart_[cell]++)] = static_cast<int>(e);
        }
    }
  }
  // Filing moved each start to the next cell's; put them back.
  for (size_t c = cellStart_.size() - 1; c > 0; --c) cellStart_[c] = cellStart_[c - 1];
  cellStart_[0] = 0;
}

bool WallGrid::NoneWithin(const dtNavMesh& mesh, const dtQueryFilter& filter, const float* pos,
                          float range) {
  if (!built_ || mesh_ != &mesh || include_ != filter.getIncludeFlags() ||
      exclude_ != filter.getExcludeFlags())
    Build(mesh, filter);
  if (!usable_) return false;
  if (edges_.empty()) return true;
  const float reach = range + kSlack;
  const int c0 = Column(pos[0] - reach), c1 = Column(pos[0] + reach);
  const int r0 = Row(pos[2] - reach), r1 = Row(pos[2] + reach);
  const float range2 = dtSqr(range);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const size_t cell = static_cast<size_t>(r * columns_ + c);
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const Edge& e = edges_[static_cast<size_t>(cellEdges_[static_cast<size_t>(k)])];
        float t;
        if (!(dtDistancePtSegSqr2D(pos, e.p, e.q, t) > range2)) return false;
      }
    }
  return true;
}

}  // namespace engine
