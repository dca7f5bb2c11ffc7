/*
 * Builds the Bullet sphere from the radius times the largest scale axis, with ShapeSize keeping
 * the result finite and positive.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/ShapeSize.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const {
  const float largest = std::max({scale.x, scale.y, scale.z});
  return std::make_unique<btSphereShape>(ShapeSize(radius_ * largest));
}

}  // namespace engine
