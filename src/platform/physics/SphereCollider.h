#pragma once
// A sphere collider; with a non-uniform scale it takes the largest axis.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // object units

  ShapeParams shapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
