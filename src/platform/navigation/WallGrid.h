#pragma once
// The edges of the walkable surface an agent's local boundary may keep as walls, filed by the
// square cells their bounds cover, to tell at a few cells' cost whether any of them lies within
// a range of a point: measured as the boundary measures them, so where this finds none the
// boundary keeps none. Worked out once for a surface and a filter and kept until Forget (the
// surface stays as it is under a crowd).

#include <vector>

class dtNavMesh;
class dtQueryFilter;

namespace engine {

class WallGrid {
 public:
  // Whether every edge of mesh that the boundary could keep as a wall for filter, each edge
  // from its start corner to the next, lies farther than range (world units, > 0) across the
  // floor from pos (3 floats). False where it cannot tell: a surface of several tiles.
  bool NoneWithin(const dtNavMesh& mesh, const dtQueryFilter& filter, const float* pos,
                  float range);
  // Forgets the edges; for a new surface.
  void Forget() { built_ = false; }

 private:
  struct Edge {
    float p[3], q[3];
  };
  void Build(const dtNavMesh& mesh, const dtQueryFilter& filter);
  int Column(float x) const;
  int Row(float z) const;

  bool built_ = false;
  bool usable_ = false;  // one tile, every edge a wall or a way to a polygon beside it
  const dtNavMesh* mesh_ = nullptr;
  unsigned short include_ = 0, exclude_ = 0;  // the filter's flags it was worked out for
  std::vector<Edge> edges_;
  // Each cell's edges: cellEdges_ from cellStart_[cell] to cellStart_[cell + 1].
  std::vector<int> cellStart_, cellEdges_;
  float minX_ = 0, minZ_ = 0;
  int columns_ = 0, rows_ = 0;
};

}  // namespace engine
