#pragma once
// The physics world of the running engine, as static calls: ray casts against layer masks,
// which layers collide, gravity. Layer masks are bit masks of layers 0..31 (1 << layer).

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace engine {

struct RaycastHit {
  Ref<Collider> collider;    // its scene object is hit.collider->gameObject()
  Ref<Rigidbody> rigidbody;  // the body the collider belongs to, if any
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, facing the ray
  float distance = 0.0f;   // from the ray's origin
};

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Nearest hit within maxDistance on a layer of layerMask. Trigger volumes are passed through
  // unless hitTriggers. A zero direction or a negative or NaN length hits nothing. Rays see the
  // world as of the last physics step (objects enabled since at their placement then).
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit, bool hitTriggers = false);
  static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit,
                      bool hitTriggers = false);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = kInfinity, int layerMask = kAllLayers);
  // The nearest hit on scenery (a collider on no body) within maxDistance on a layer of
  // layerMask: the first hit of RaycastAll without a rigidbody, at the cost of one ray that
  // looks at no body's shapes.
  static bool RaycastScenery(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             int layerMask, RaycastHit& hit);
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity,
                                            int layerMask = kAllLayers, bool hitTriggers = false);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = kAllLayers, bool hitTriggers = false);

  // Colliders on these two layers pass through each other and report nothing to each other.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  static glm::vec3 gravity();
  static void SetGravity(const glm::vec3& gravity);
  // Brings the physics world in line with every Transform now rather than at the next step.
  static void SyncTransforms();
};

}  // namespace engine
