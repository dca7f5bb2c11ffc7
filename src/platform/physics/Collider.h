#pragma once
// The base of every collider: a shape on a scene object, solid or a trigger volume. It belongs to
// the nearest Rigidbody on its object or above it (one body, many shapes), or is static.

#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// Its settings are set through calls, read at the next physics step: each set tells the physics
// world, which otherwise takes every collider to be as it was and looks none of them over.
class Collider : public Component {
 public:
  // Out of line: the proxy's type is the physics world's own.
  Collider();
  ~Collider() override;

  // A trigger reports enter and exit but pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  // The offset of the shape in the object's own (scaled) frame.
  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  // Surface friction and bounce, multiplied with the other side's. A body whose velocity is set
  // every step (a fighter) wants 0 friction, or it hangs on every wall it walks into.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider moves with, or nullptr for a static collider (also while disabled).
  Rigidbody* attachedRigidbody() const;

  // Engine side: the shape's parameters, compared between steps to notice a change.
  using ShapeParams = std::array<float, 4>;
  virtual ShapeParams shapeParams() const = 0;
  // The shape at the object's world scale (absolute values); nullptr when there is nothing to
  // collide with, after logging why.
  virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
  // Triangle meshes only collide as static or kinematic parts.
  virtual bool concave() const { return false; }
  // A serial that changes at every entry into the physics world; 0 while out of it.
  uint32_t physicsId() const;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  // After a setting changed: the physics world looks its colliders over at the next step.
  void Changed();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  glm::vec3 center_{0.0f};
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderProxy> proxy_;
};

}  // namespace engine
