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

class Collider : public Component {
 public:
  // A trigger reports enter and exit but pushes nothing. Read at the next physics step.
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset of the shape in the object's own (scaled) frame
  // Surface friction and bounce, multiplied with the other side's. A body whose velocity is set
  // every step (a fighter) wants 0 here, or it hangs on every wall it walks into.
  float friction = 0.6f;
  float bounciness = 0.0f;

  // Out of line: the proxy's type is the physics world's own.
  Collider();
  ~Collider() override;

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

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderProxy> proxy_;
};

}  // namespace engine
