/*
 * Keeps a collider's settings and its place in the physics world. Enabling registers it with the
 * current world; disabling or destruction takes it out. Each setter stores its value first, then
 * calls Changed() so the next step looks at it.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Normally gone at OnDisable; this covers a collider freed while still in the world.
  if (world_) world_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!proxy_) return nullptr;
  // While attachDirty is set, proxy_->body may be out of date, so the owner is looked up afresh.
  return proxy_->attachDirty ? PhysicsWorld::FindBody(*this) : proxy_->body;
}

uint32_t Collider::physicsId() const {
  return proxy_ ? proxy_->id : 0;
}

void Collider::SetTrigger(bool trigger) {
  isTrigger_ = trigger;
  Changed();
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  Changed();
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  Changed();
}

void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  Changed();
}

void Collider::Changed() {
  if (world_) world_->NoteChange();
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
