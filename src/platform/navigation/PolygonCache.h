#pragma once
// The walkable surface's polygons as the crowd reads them every frame: each one's corners side
// by side, whether it is ground to walk on, and the floor's height on it where that is one
// height all over, worked out once for each polygon asked about and kept until Forget (the
// surface stays as it is under a crowd). Polygons share a fixed number of slots by reference;
// one pushed out is worked out again when asked for.

#include <DetourNavMesh.h>

#include <vector>

namespace engine {

class PolygonCache {
 public:
  struct Polygon {
    dtPolyRef ref = 0;
    int count = 0;
    bool ground = false;
    // Its corners and height detail stand at one height: Detour's height lookup finds that
    // anywhere on it.
    bool level = false;
    float height = 0.0f;
    float verts[DT_VERTS_PER_POLYGON * 3] = {};
    // Each edge toward its corner from the one before, as the crossing test reads it: the
    // corner (x, z), the one before's z, and the way from the corner to the one before.
    struct Edge {
      float x, z, fromZ, dx, dz;
    };
    Edge edges[DT_VERTS_PER_POLYGON] = {};

    // Whether pt (3 floats) lies inside across the floor, by Detour's crossing test
    // (dtPointInPolygon) on the same numbers, to the bit.
    bool Contains(const float* pt) const {
      bool inside = false;
      for (int i = 0; i < count; ++i) {
        const Edge& e = edges[i];
        if (((e.z > pt[2]) != (e.fromZ > pt[2])) && (pt[0] < e.dx * (pt[2] - e.z) / e.dz + e.x))
          inside = !inside;
      }
      return inside;
    }
  };

  // The polygon ref of mesh; nullptr when mesh has no such polygon.
  const Polygon* Find(const dtNavMesh& mesh, dtPolyRef ref);
  // Forgets every polygon; for a new surface.
  void Forget() { slots_.clear(); }

 private:
  static constexpr int kSlots = 512;  // a power of two
  std::vector<Polygon> slots_;
};

}  // namespace engine
