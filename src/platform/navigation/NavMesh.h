#pragma once
// Queries on the running engine's walkable surface, for game code that picks where to go:
// the nearest walkable point and the path between two points.

#include <limits>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct NavMeshHit {
  glm::vec3 position{0.0f};                                 // the walkable point found
  float distance = std::numeric_limits<float>::infinity();  // from the asked point, world units
  bool hit = false;
};

enum class NavMeshPathStatus {
  PathComplete,  // reaches the asked end
  PathPartial,   // ends at the reachable point nearest to it
  PathInvalid,   // no surface, or an end is off it
};

struct NavMeshPath {
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<glm::vec3> corners;  // start, turns, end; empty when invalid
};

class NavMesh {
 public:
  // The walkable point nearest to point within maxDistance (world units). False when there is
  // none, or no surface.
  static bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance);
  // The shortest walk from `from` to `to`, both snapped to the surface; true when complete or
  // partial.
  static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
};

}  // namespace engine
