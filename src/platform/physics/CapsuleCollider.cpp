/*
 * Builds a Bullet capsule at the object's world scale from the radius, height and axis, falling
 * back to Y when the axis is out of range.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/core/Log.h"
#include "platform/physics/ShapeSize.h"

namespace engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const {
  int axis = direction_;
  if (axis < 0 || axis > 2) {
    Log::Line("CapsuleCollider on " + gameObject().name() + ": direction " +
              std::to_string(direction_) + " is not 0, 1 or 2; using Y");
    axis = 1;
  }
  // The larger cross scale sets the radius: axis 1 with scale (2, 1, 3) takes max(3, 2) = 3, so
  // radius 0.5 goes in as 1.5.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = ShapeSize(radius_ * across);
  // Bullet's height is between the two cap centres.
  const float between = std::max(ShapeSize(height_ * scale[axis]) - 2.0f * r, 0.0f);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
      return std::make_unique<btCapsuleShape>(r, between);
  }
}

}  // namespace engine
