#pragma once
// A physics body: its object moves by gravity, velocity and contacts (dynamic), or by its
// Transform and MovePosition, pushing dynamic bodies aside (kinematic). Its colliders are those on
// its object and below it that have no nearer body.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyProxy;

enum class CollisionDetectionMode {
  Discrete,
  // Swept between steps: for small fast bodies (bullets), which would otherwise pass through
  // thin things between two steps. A kinematic body's Transform moves are swept too.
  Continuous,
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Locks along world axes.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return RigidbodyConstraints(~uint32_t(a) & uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (uint32_t(set) & uint32_t(flags)) == uint32_t(flags);
}

// Its settings are set through calls, read at the next physics step: each set tells the physics
// world, which otherwise takes every body to be as it was and looks none of them over.
class Rigidbody : public Component {
 public:
  float mass() const { return mass_; }  // kg; dynamic bodies only
  void SetMass(float mass);
  float drag() const { return drag_; }  // 1/s: the fraction of velocity lost per second, roughly
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }  // 1/s, for spin
  void SetAngularDrag(float angularDrag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);
  // Seconds at rest before a dynamic body sleeps (and costs nothing until something wakes it);
  // at most kSleepAfter, Bullet's own wait. A shorter wait counts only time lying still: below
  // kStillSpeed (units per second) and kStillSpin (radians per second), where the eye sees no
  // motion, while Bullet's wait takes a slow turn for rest too.
  static constexpr float kSleepAfter = 2.0f;
  static constexpr float kStillSpeed = 0.05f;
  static constexpr float kStillSpin = 0.05f;
  float sleepAfter = kSleepAfter;  // read at every step

  // Out of line: the proxy's type is the physics world's own.
  Rigidbody();
  ~Rigidbody() override;

  // World units per second. Set at once; frozen axes stay 0.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(const glm::vec3& radiansPerSecond);
  bool freezeRotation() const { return Has(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // Kinematic: moves there during the next step, pushing what is in the way, and the Transform
  // follows after it. Dynamic: a teleport at the next step.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  // The placement as the physics world has it (the Transform's until the body joins it).
  glm::vec3 position() const;
  glm::quat rotation() const;
  bool IsSleeping() const;
  void WakeUp();

 protected:
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class PhysicsWorld;
  // After a setting changed: the physics world looks its bodies over at the next step.
  void Changed();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<BodyProxy> proxy_;
  // Kept while the body is out of the world, applied when it joins.
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
};

}  // namespace engine
