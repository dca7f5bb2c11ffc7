/*
 * Holds a body's settings and passes motion on to its Bullet body once it has one. Changed
 * settings are stored and the world is told, velocities, forces and torques go straight to the
 * Bullet body and wake it, and moves wait on the proxy as requests. Without a Bullet body,
 * velocities and forces gather in the stored velocity and torques are dropped. Enabling registers
 * with the current world, if any; disabling and destruction unregister from the one in world_.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

glm::vec3 Mask(const glm::vec3& v, RigidbodyConstraints c, RigidbodyConstraints x,
               RigidbodyConstraints y, RigidbodyConstraints z) {
  // Each axis is tested alone: FreezePositionY turns (1,2,3) into (1,0,3).
  return {Has(c, x) ? 0.0f : v.x, Has(c, y) ? 0.0f : v.y, Has(c, z) ? 0.0f : v.z};
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Runs before the members are destroyed, so proxy_ is still alive while the world lets go.
  if (world_) world_->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  Changed();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  Changed();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionDetectionMode_ = mode;
  Changed();
}

void Rigidbody::Changed() {
  if (world_) world_->NoteChange();
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Current()) world->Register(*this);
}

void Rigidbody::OnDisable() {
  // Uses world_ rather than Current(), which may have changed since registering.
  if (world_) world_->Unregister(*this);
}

glm::vec3 Rigidbody::velocity() const {
  // Once there is a Bullet body its value counts, since gravity and contacts change it without
  // passing through SetVelocity.
  return proxy_ && proxy_->body ? ToGlm(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  using C = RigidbodyConstraints;
  // Stored before the body is looked for, so a velocity set early is kept, already masked.
  velocity_ =
      Mask(velocity, constraints_, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
  if (!proxy_ || !proxy_->body) return;
  proxy_->body->setLinearVelocity(ToBt(velocity_));
  // Bullet does not move a sleeping body, so without this the new velocity would have no effect
  // until something else woke it.
  proxy_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return proxy_ && proxy_->body ? ToGlm(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
  using C = RigidbodyConstraints;
  angularVelocity_ = Mask(radiansPerSecond, constraints_, C::FreezeRotationX, C::FreezeRotationY,
                          C::FreezeRotationZ);
  if (!proxy_ || !proxy_->body) return;
  proxy_->body->setAngularVelocity(ToBt(angularVelocity_));
  proxy_->body->activate(true);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // Clearing removes all three rotation locks, even ones set singly, and leaves the position locks
  // alone.
  SetConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (!proxy_) {
    transform().SetPosition(position);
    return;
  }
  // Only the latest target is kept: a second call before the request is taken replaces the first.
  proxy_->hasMovePosition = true;
  proxy_->movePosition = ToBt(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (!proxy_) {
    transform().SetRotation(rotation);
    return;
  }
  proxy_->hasMoveRotation = true;
  proxy_->moveRotation = ToBt(glm::normalize(rotation));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic_) return;
  // Raises a zero or tiny mass before it is used as a divisor below.
  const float m = std::max(mass_, PhysicsWorld::kMinMass);
  btRigidBody* body = proxy_ ? proxy_->body.get() : nullptr;
  if (!body) {
    // Not in the world yet: a push lasting one step.
    const float dt = Engine::kFixedDeltaTime;
    switch (mode) {
      case ForceMode::Force:
        // Force 100 on mass 2 over a step of 0.02 s adds 1 to the velocity. Going through
        // SetVelocity keeps frozen axes at 0.
        SetVelocity(velocity_ + force * dt / m);
        break;
      case ForceMode::Acceleration:
        SetVelocity(velocity_ + force * dt);
        break;
      case ForceMode::Impulse:
        SetVelocity(velocity_ + force / m);
        break;
      case ForceMode::VelocityChange:
        SetVelocity(velocity_ + force);
        break;
    }
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the body's mass, so multiplying by the mass first leaves the
      // acceleration asked for.
      body->applyCentralForce(ToBt(force * m));
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      // Bullet applies the linear factor to forces and impulses itself but not to a velocity set
      // directly, so locked axes are masked here.
      body->setLinearVelocity(body->getLinearVelocity() + ToBt(force) * body->getLinearFactor());
      break;
  }
  body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic_) return;
  btRigidBody* body = proxy_ ? proxy_->body.get() : nullptr;
  if (!body) return;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body->applyTorque(t);
      break;
    case ForceMode::Acceleration:
      // Torque is inertia times angular acceleration; Bullet keeps the inverse inertia in world
      // axes, so it is inverted back.
      body->applyTorque(body->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::Impulse:
      body->applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
      break;
  }
  body->activate(true);
}

glm::vec3 Rigidbody::position() const {
  if (proxy_ && proxy_->inWorld) return ToGlm(proxy_->Pose().getOrigin());
  return transform().position();
}

glm::quat Rigidbody::rotation() const {
  if (proxy_ && proxy_->inWorld) return ToGlm(proxy_->Pose().getRotation());
  return transform().rotation();
}

bool Rigidbody::IsSleeping() const {
  // A body that has not joined the world counts as awake.
  return proxy_ && proxy_->inWorld && !proxy_->body->isActive();
}

void Rigidbody::WakeUp() {
  // The true forces waking for kinematic bodies too, which Bullet otherwise skips.
  if (proxy_ && proxy_->body) proxy_->body->activate(true);
}

}  // namespace engine
