#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/ShapeSize.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const {
  const btVector3 half(ShapeSize(size_.x * scale.x) * 0.5f, ShapeSize(size_.y * scale.y) * 0.5f,
                       ShapeSize(size_.z * scale.z) * 0.5f);
  auto box = std::make_unique<btBoxShape>(half);
  // Bullet rounds a box's corners by its margin; a small box needs a smaller one.
  const btScalar smallest = std::min({half.x(), half.y(), half.z()});
  box->setMargin(std::min(btScalar(0.04f), smallest * 0.5f));
  return box;
}

}  // namespace engine
