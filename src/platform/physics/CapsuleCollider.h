#pragma once
// A capsule collider: a cylinder with round ends along one axis of the object (Y by default), the
// usual shape of a character.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }  // object units
  void SetRadius(float radius) {
    radius_ = radius;
    Changed();
  }
  // End to end, caps included; never less than the diameter.
  float height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    Changed();
  }
  int direction() const { return direction_; }  // 0: X, 1: Y, 2: Z
  void SetDirection(int direction) {
    direction_ = direction;
    Changed();
  }

  ShapeParams shapeParams() const override {
    return {radius_, height_, static_cast<float>(direction_), 0.0f};
  }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
