#pragma once
// The physics service: a Bullet world holding every enabled collider and body, the trigger volumes
// in a tree of their own beside it. Each fixed step it brings bodies in line with their
// Transforms, finds the trigger overlaps, steps once, writes dynamic bodies back, and then reports
// new contacts and trigger overlaps to the behaviours on both sides.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerVolumes.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btTransform;

namespace engine {

struct BodyProxy;
struct ColliderProxy;

class PhysicsWorld : public EngineSystem {
 public:
  static constexpr glm::vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};  // units per second squared
  // Surfaces this close count as touching (units): resting contacts hover about zero, and a
  // margin keeps them from flickering in and out of touch.
  static constexpr float kContactOffset = 0.01f;
  static constexpr float kMinMass = 1e-4f;  // kg; zero would make a dynamic body static
  // Rays and sweeps need finite ends (units): well past any arena.
  static constexpr float kMaxQueryDistance = 1e5f;
  // A moving box is stretched ahead by this fraction of its half size, so that a crowd's boxes
  // are refitted in the broadphase every several steps instead of every step: a refit tests the
  // box against the whole tree, most of a packed crowd's physics. Pairs of stretched boxes cost
  // little more, as the narrow phase passes over those whose own boxes are apart.
  static constexpr float kBroadphasePrediction = 1.0f;

  PhysicsWorld();
  ~PhysicsWorld() override;
  // The running engine's, or nullptr.
  static PhysicsWorld* Current();
  // The nearest enabled body on the collider's object or above it.
  static Rigidbody* FindBody(const Collider& collider);

  void OnPhysicsStep(float fixedDeltaTime) override;

  // sceneryOnly: colliders on bodies are passed through, as triggers are.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               int layerMask, RaycastHit* hit, bool hitTriggers, bool sceneryOnly = false);
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance, int layerMask, bool hitTriggers);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  glm::vec3 gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& gravity);
  void SyncTransforms();

  size_t touchingPairCount() const { return contacts_.touchingCount(); }

  // ---- component side ----
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // A setting of a collider or body was set: the next step looks them all over.
  void NoteChange() { changed_ = true; }

  // ---- Bullet side: the one rule for which pairs meet, used by every filter ----
  bool PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const;
  bool LayersCollide(int a, int b) const { return (collides_[a] >> b) & 1u; }

 private:
  void Flush();
  void Attach(ColliderProxy& proxy, Rigidbody* body);
  void Release(ColliderProxy& proxy);
  bool RebuildShape(ColliderProxy& proxy);
  void PlaceOwnObject(ColliderProxy& proxy);
  void AddOwnObject(ColliderProxy& proxy);
  void RemoveOwnObject(ColliderProxy& proxy);
  void MoveOwnObject(ColliderProxy& proxy, const btTransform& pose);
  void RebuildBody(BodyProxy& proxy);
  void ApplySettings(BodyProxy& proxy);
  void NoticeChanges();
  // Whether the collider is as it was built and placed, and what its chain gives.
  void LookOver(ColliderProxy& proxy);
  void SyncBodies(float dt);
  // Where each collider sits on its body, read again when something between them moved.
  void SyncPlacesOnBodies();
  // Colliders with Bullet objects of their own follow their bodies or Transforms.
  void SyncOwnObjects();
  void WriteBack();
  void SweepContinuousBodies();
  void CollectManifolds();
  void CollectTriggerOverlaps();
  void SearchVolumes(const btCollisionObject& searcher, const ColliderProxy* self);
  void Touch(const btCollisionObject& searcher, const btVector3& min, const btVector3& max,
             ColliderProxy& volume);
  // Settles a sphere volume's touch with each part of the searcher from plain distances; false
  // when a part's shape has none.
  bool TouchByDistance(const btCollisionObject& searcher, const btVector3& center, float radius,
                       ColliderProxy& volume);
  void AddTriggerPair(ColliderProxy* part, ColliderProxy& volume);
  void CleanPairs(btCollisionObject& object);
  void Sweep(BodyProxy& body, ColliderProxy& part, const btTransform& from, const btTransform& to);
  ContactTracker::Side SideOf(ColliderProxy& proxy, const glm::vec3& point) const;

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  glm::vec3 gravity_ = kDefaultGravity;
  std::array<uint32_t, 32> collides_;      // bit b of collides_[a]: layers a and b meet
  std::vector<ColliderProxy*> colliders_;  // enabled, in order of entry
  std::vector<BodyProxy*> bodies_;
  uint32_t nextId_ = 1;
  bool dirty_ = false;
  // Whether a look over the colliders and bodies may find something new: a setting was set
  // since the last look, or Transform::watchedChanges moved on from this.
  bool changed_ = true;
  uint64_t watchedChanges_ = 0;
  std::vector<ColliderProxy*> fresh_;  // attached since the last look
  // Whether every collider on a body held its place at the last look over them, with
  // Transform::watchedPlacements then: while both hold, the places need no look.
  bool placesSettled_ = false;
  uint64_t placementsSeen_ = 0;
  TriggerVolumes triggers_;
  ContactTracker contacts_;
};

}  // namespace engine
