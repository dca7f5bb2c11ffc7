#pragma once
// A box collider: an axis-aligned box in the object's own frame, scaled with it.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const glm::vec3& size() const { return size_; }  // edge lengths, object units
  void SetSize(const glm::vec3& size) {
    size_ = size;
    Changed();
  }

  ShapeParams shapeParams() const override { return {size_.x, size_.y, size_.z, 0.0f}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
