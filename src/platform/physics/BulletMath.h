#pragma once
// Conversions between the engine's math types and Bullet's. Both are plain component math, so the
// world's handedness carries over unchanged.

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

inline btVector3 ToBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
// The same placement bit for bit (signed zeros aside).
inline bool SamePlacementExactly(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

inline bool SamePlacement(const btTransform& a, const btTransform& b) {
  // Transforms written back and read again round a little; this is far below a visible move.
  constexpr btScalar kTolerance = 1e-5f;
  // Most placements compared are those last set, unchanged: no rotation taken out of a matrix.
  if (SamePlacementExactly(a, b)) return true;
  return (a.getOrigin() - b.getOrigin()).length2() <= kTolerance * kTolerance &&
         (a.getRotation() - b.getRotation()).length2() <= kTolerance * kTolerance;
}

}  // namespace engine
