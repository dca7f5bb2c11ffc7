#pragma once
// Engine side: what the physics world keeps for each enabled collider and body, with the Bullet
// objects it made for them. Owned by the component, made and emptied by PhysicsWorld.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

class SceneObject;

// Bullet objects point back here through their user index and pointer.
enum class ProxyKind { Collider = 1, Body = 2 };

struct ColliderProxy {
  Collider* collider = nullptr;
  uint32_t id = 0;            // fresh at every entry into the world
  Rigidbody* body = nullptr;  // the body it belongs to; nullptr: static
  int childIndex = -1;  // in the body's compound shape (0 for a body's only shape); -1: not a part
  bool attachDirty = true;  // which body it belongs to is to be worked out again
  bool rejectedLogged = false;
  std::unique_ptr<btCollisionShape> shape;
  // Its own Bullet object when static or a trigger (triggers never join a body's compound, as
  // Bullet's no-response flag is per object).
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;  // in Bullet's world, or among the trigger volumes
  // Where a trigger's own object sits among the trigger volumes, its box there and the layer it
  // is counted under.
  btDbvtNode* leaf = nullptr;
  btVector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
  int leafLayer = 0;
  Collider::ShapeParams builtParams{};
  glm::vec3 builtScale{-1.0f};
  bool builtTrigger = false;
  int layer = 0;
  btTransform local = btTransform::getIdentity();  // in the body's frame, when it has one
  // The same in the frame of the body's Bullet object, which may sit off the body's origin.
  btTransform onBullet = btTransform::getIdentity();
  bool onBulletTurns = false;  // else a shift alone
  // The object and its parents when attached, to notice a re-parenting.
  std::vector<const SceneObject*> chain;
  // Sums of the change counts of objects of the chain (Transform::localChanges, scaleChanges),
  // noted with what was worked out from them: the counts only grow, so while a sum over the same
  // objects holds, none of those values was set. kUnnoted: nothing noted.
  static constexpr uint64_t kUnnoted = ~uint64_t(0);
  uint64_t scaleChanges = kUnnoted;  // the whole chain's scales, for the two below
  bool chainUniform = true;          // each local scale up the chain uniform
  bool builtForScale = false;        // builtScale is their product's size
  // The whole chain's and the center, for the place of a collider on no body.
  uint64_t placedChanges = kUnnoted;
  glm::vec3 placedCenter{0.0f};
  // What `local` was worked out from: the center and the local placements of the objects from
  // the collider's own up to its body's (that one left out). While these hold and every scale up
  // the chain is uniform, `local` holds too, and the collider's Transform need not be read.
  struct Placement {
    glm::vec3 position{0.0f}, scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  glm::vec3 localCenter{0.0f};
  std::vector<Placement> localChain;
  uint64_t localChanges = kUnnoted;  // those objects', for localChain
  bool uniformScales = false;        // every local scale up the chain, at the last look

  bool ownObject() const { return object && objectInWorld; }
};

struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  // A body of a single solid part carries that part's shape itself, the compound left empty:
  // Bullet's compound tests cost a crowd more than its shapes' own. Its Bullet object then sits
  // where the part does, `offset` from the body's own placement. A dynamic body only does so
  // when that keeps its centre of mass: the part centred on it, or its turning locked.
  bool single = false;
  btTransform offset = btTransform::getIdentity();
  btTransform offsetInverse = btTransform::getIdentity();
  bool offsetIdentity = true;
  bool offsetTurns = false;  // else a shift alone, applied without a whole product
  bool inWorld = false;
  bool rebuild = true;
  std::vector<ColliderProxy*> parts;     // solid colliders; their shapes make the compound
  std::vector<ColliderProxy*> children;  // by compound child index
  std::vector<ColliderProxy*> triggers;  // trigger colliders that follow this body
  int layer = 0;

  // Settings as last applied, to notice a change of the component's fields.
  struct Settings {
    float mass = 0, drag = 0, angularDrag = 0, friction = 0, bounciness = 0;
    bool useGravity = false, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
    bool operator==(const Settings&) const = default;
  } settings;

  btTransform lastWritten = btTransform::getIdentity();  // the Transform as the step left it
  btTransform sweepFrom = btTransform::getIdentity();    // where a swept move starts
  glm::vec3 stepVelocity{0.0f};                          // at the start of the step
  bool hasMovePosition = false, hasMoveRotation = false;
  // A kinematic body was placed somewhere new since its box was last refitted.
  bool placed = false;
  float stillFor = 0;  // seconds lying still, for a body asking to sleep sooner than Bullet
  btVector3 movePosition{0, 0, 0};
  btQuaternion moveRotation = btQuaternion::getIdentity();
  // The body's world rotation as the last step read it, and its matrix: most of a crowd's bodies
  // step on without turning, and the matrix cost more than a look at the rotation's bits. The
  // identity's matrix is the identity, bit for bit.
  glm::quat readRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btMatrix3x3 readBasis = btMatrix3x3::getIdentity();

  // The body's own placement as its Bullet object has it.
  btTransform Pose() const { return Shift(body->getWorldTransform(), offsetInverse); }
  // Where the Bullet object goes for the body's placement `pose`.
  btTransform ObjectPose(const btTransform& pose) const { return Shift(pose, offset); }
  btTransform Shift(const btTransform& pose, const btTransform& by) const {
    if (offsetIdentity) return pose;
    if (offsetTurns) return pose * by;
    return btTransform(pose.getBasis(), pose(by.getOrigin()));
  }
};

}  // namespace engine
