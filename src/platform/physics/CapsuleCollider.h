#pragma once
// A capsule collider: a cylinder with round ends along one axis of the object (Y by default), the
// usual shape of a character.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // object units
  float height = 2.0f;  // end to end, caps included; never less than the diameter
  int direction = 1;    // 0: X, 1: Y, 2: Z

  ShapeParams shapeParams() const override {
    return {radius, height, static_cast<float>(direction), 0.0f};
  }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
};

}  // namespace engine
