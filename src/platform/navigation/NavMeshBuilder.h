#pragma once
// Traces a walkable surface from world-space triangles with Recast and packs it into a Detour
// navigation mesh of one tile.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/DetourPtr.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace engine {

// World-space triangles gathered from the scene's sources.
struct NavMeshGeometry {
  struct Triangle {
    int a = 0, b = 0, c = 0;  // indices into vertices, counter-clockwise seen from the top side
    bool walkable = true;     // false: blocks agents but is never stood on
  };
  std::vector<glm::vec3> vertices;
  std::vector<Triangle> triangles;

  bool empty() const { return triangles.empty(); }
};

struct NavMeshBuildResult {
  NavMeshPtr mesh;    // null when the build failed or nothing is walkable
  std::string error;  // why there is no mesh; empty on success
  int polygons = 0;   // of the built surface
  explicit operator bool() const { return mesh != nullptr; }
};

class NavMeshBuilder {
 public:
  // Largest grid traced, in cells (2048 x 2048): a bigger one means the geometry or the cell
  // size is wrong, and building it would stall the load for seconds.
  static constexpr long long kMaxGridCells = 2048LL * 2048LL;

  static NavMeshBuildResult Build(const NavMeshGeometry& geometry,
                                  const NavMeshBuildSettings& settings);
  // Empty when the settings can be built with, else what is wrong.
  static std::string Validate(const NavMeshBuildSettings& settings);
};

}  // namespace engine
