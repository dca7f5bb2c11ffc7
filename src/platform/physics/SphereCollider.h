#pragma once
// A sphere collider; with a non-uniform scale it takes the largest axis.

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }  // object units
  void SetRadius(float radius) {
    radius_ = radius;
    Changed();
  }

  ShapeParams shapeParams() const override { return {radius_, 0.0f, 0.0f, 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
