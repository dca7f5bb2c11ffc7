#pragma once
// The next corners of an agent's path corridor, from where it stands toward the path's end: the
// corners the corridor itself finds through the surface query, bit for bit, worked out on the
// mesh's polygons directly. The query looks every polygon up by reference twice over for each
// portal and clamps the path's end onto its polygon every time; here the way over from one
// polygon to the next is worked out once and kept (the surface stays as it is until Forget), and
// the end is clamped once for as long as the path ends on the same polygon at the same point.
// A path through an off-mesh link or across tiles goes to the query.

#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtPathCorridor;

namespace engine {

class PolygonCache;

class CornerFinder {
 public:
  // Fills verts (x, y, z each), flags and polys with at most maxCorners corners of corridor and
  // returns how many, as dtPathCorridor::findCorners does with query on its surface. slot tells
  // apart the corridors whose clamped ends are kept (0 and up; -1 keeps none). polygons, when
  // given, are the surface's kept polygons, which tell at less cost that the corridor stands
  // inside its first one, as it nearly always does.
  int Find(const dtPathCorridor& corridor, const dtNavMeshQuery& query, int slot, float* verts,
           unsigned char* flags, unsigned int* polys, int maxCorners,
           PolygonCache* polygons = nullptr);
  // Drops the kept ends; for a new surface.
  void Forget() {
    ends_.clear();
    portals_.clear();
  }

 private:
  struct End {
    unsigned int polygon = 0;
    float target[3] = {0, 0, 0};
    float clamped[3] = {0, 0, 0};
  };
  // Its own walk through the corridor; false when it leaves the corridor to the query.
  bool Walk(const dtPathCorridor& corridor, const dtNavMesh& mesh, int slot, float* verts,
            unsigned char* flags, unsigned int* polys, int maxCorners, PolygonCache* polygons,
            int& count);
  // The path's end on its polygon, kept for slot while both stay the same.
  bool ClampedEnd(const dtNavMesh& mesh, int slot, unsigned int polygon, const float* target,
                  float* clamped);

  // The way over from one polygon to the next, left and right, as last worked out for a pair
  // whose slot among kPortalSlots their references share.
  struct KnownPortal {
    unsigned int from = 0, to = 0;
    float left[3] = {0, 0, 0};
    float right[3] = {0, 0, 0};
  };
  static constexpr int kPortalSlots = 1024;  // a power of two, 32 KB
  bool PortalBetween(const dtNavMesh& mesh, unsigned int from, unsigned int to, float* left,
                     float* right);

  std::vector<End> ends_;
  std::vector<KnownPortal> portals_;
};

}  // namespace engine
