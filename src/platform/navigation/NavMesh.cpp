/*
 * Looks up the current engine's NavigationWorld afresh on each call and passes the query on to it.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

namespace {
NavigationWorld* World() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<NavigationWorld>() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance) {
  // Reset first, so without a world no earlier hit survives.
  hit = NavMeshHit{};
  NavigationWorld* world = World();
  return world && world->SamplePosition(point, hit, maxDistance);
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
  NavigationWorld* world = World();
  // Without a world the default path, PathInvalid, makes this return false.
  path = world ? world->CalculatePath(from, to) : NavMeshPath{};
  return path.status != NavMeshPathStatus::PathInvalid;
}

}  // namespace engine
