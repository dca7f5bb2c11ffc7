/*
 * Forwards static calls to the current PhysicsWorld, which does the work. Every call gets the
 * world through World(), directly or by way of another overload, and copes with null: queries
 * answer false or an empty list, gravity() gives the default and the setters do nothing. The
 * single-hit casts share one world ray cast and differ in the flags and hit pointer they pass.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

PhysicsWorld* World(const char* call) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) {
    // One flag serves all callers, so only the first call without a world is logged and a query
    // made every frame cannot flood the log.
    static bool told = false;
    if (!told) Log::Line(std::string("Physics::") + call + ": the engine has no PhysicsWorld");
    told = true;
  }
  return world;
}

}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit, bool hitTriggers) {
  PhysicsWorld* world = World("Raycast");
  // Without a world the && stops here, leaving hit as the caller had it.
  return world && world->Raycast(origin, direction, maxDistance, layerMask, &hit, hitTriggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      bool hitTriggers) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit, hitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask) {
  PhysicsWorld* world = World("Raycast");
  // The null hit asks only whether something is in the way.
  return world && world->Raycast(origin, direction, maxDistance, layerMask, nullptr, false);
}

bool Physics::RaycastScenery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             int layerMask, RaycastHit& hit) {
  PhysicsWorld* world = World("RaycastScenery");
  // The last flag keeps the ray to colliders on no body.
  return world && world->Raycast(origin, direction, maxDistance, layerMask, &hit, false, true);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask, bool hitTriggers) {
  PhysicsWorld* world = World("RaycastAll");
  if (!world) return {};
  return world->RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            bool hitTriggers) {
  return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, hitTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* world = World("IgnoreLayerCollision"))
    world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* world = World("GetIgnoreLayerCollision");
  // Without a world this answers false, the same as for layers that do collide.
  return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec3 Physics::gravity() {
  PhysicsWorld* world = World("gravity");
  // A SetGravity made without a world is dropped, so the default still comes back here.
  return world ? world->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(const glm::vec3& gravity) {
  if (PhysicsWorld* world = World("SetGravity")) world->SetGravity(gravity);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = World("SyncTransforms")) world->SyncTransforms();
}

}  // namespace engine
