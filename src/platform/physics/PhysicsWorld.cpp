#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/Floats4.h"
#include "platform/core/Log.h"
#include "platform/physics/BroadphaseRefit.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleBoxAlgorithm.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PlainShapes.h"

namespace engine {

namespace {

ColliderProxy* AsCollider(const btCollisionObject& o) {
  return o.getUserIndex() == int(ProxyKind::Collider)
             ? static_cast<ColliderProxy*>(o.getUserPointer())
             : nullptr;
}

BodyProxy* AsBody(const btCollisionObject& o) {
  return o.getUserIndex() == int(ProxyKind::Body) ? static_cast<BodyProxy*>(o.getUserPointer())
                                                  : nullptr;
}

// The body a Bullet object moves with; nullptr for static scenery.
const Rigidbody* OwnerOf(const btCollisionObject& o) {
  if (ColliderProxy* c = AsCollider(o)) return c->body;
  if (BodyProxy* b = AsBody(o)) return b->rigidbody;
  return nullptr;
}

int LayerOf(const btCollisionObject& o) {
  if (ColliderProxy* c = AsCollider(o)) return c->layer;
  if (BodyProxy* b = AsBody(o)) return b->layer;
  return 0;
}

// The collider a contact or hit lies on: for a body, the part at that compound child index.
ColliderProxy* PartOf(const btCollisionObject& o, int childIndex) {
  if (ColliderProxy* c = AsCollider(o)) return c;
  BodyProxy* b = AsBody(o);
  if (!b || b->children.empty()) return nullptr;
  if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[childIndex];
  return b->children.size() == 1 ? b->children.front() : nullptr;
}

btTransform BodyPose(const Rigidbody& body) {
  const Transform& t = body.transform();
  return ToBt(t.position(), t.rotation());
}

// BodyPose, with the matrix of the rotation kept from the last step while its bits hold.
btTransform StepPose(BodyProxy& b) {
  const Transform& t = b.rigidbody->transform();
  const glm::quat rotation = t.rotation();
  if (std::memcmp(&rotation, &b.readRotation, sizeof rotation) != 0) {
    b.readRotation = rotation;
    b.readBasis.setRotation(ToBt(rotation));
  }
  return btTransform(b.readBasis, ToBt(t.position()));
}

btTransform ColliderPose(const Collider& collider) {
  const Transform& t = collider.transform();
  return ToBt(t.TransformPoint(collider.center()), t.rotation());
}

// Drag as the familiar engines mean it (velocity lost per second) in Bullet's terms (the
// fraction kept over a second is 1 - damping).
btScalar Damping(float drag) {
  return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 0.999f);
}

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                  RigidbodyConstraints z) {
  return {Has(c, x) ? 0.0f : 1.0f, Has(c, y) ? 0.0f : 1.0f, Has(c, z) ? 0.0f : 1.0f};
}

std::vector<const SceneObject*> Ancestors(const SceneObject& object) {
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o; o = o->parent()) chain.push_back(o);
  return chain;
}

// The local change counts of the first `count` objects of the collider's chain, summed: the
// counts only grow, so the sum holds while each does.
uint64_t ChangesOf(const ColliderProxy& p, size_t count) {
  uint64_t sum = 0;
  for (size_t i = 0; i < count; ++i) sum += p.chain[i]->transform().localChanges();
  return sum;
}

// Whether the collider's object and its parents are still those it was attached under. Their
// local scales, multiplied in the order its Transform does (without making the Transform work
// out its whole placement), are looked at again only once one of them was set: whether each is
// uniform, and whether the shape was built for their product.
bool ChainHolds(ColliderProxy& p) {
  const size_t count = p.chain.size();
  if (count == 0 || p.chain[0] != &p.collider->gameObject()) return false;
  const SceneObject* above = nullptr;
  uint64_t changes = 0;
  for (size_t i = count; i-- > 0;) {
    const SceneObject& o = *p.chain[i];
    if (o.parent() != above) return false;
    above = &o;
    changes += o.transform().scaleChanges();
  }
  if (changes == p.scaleChanges) return true;
  glm::vec3 scale(1.0f);
  bool uniform = true;
  for (size_t i = count; i-- > 0;) {
    const glm::vec3& local = p.chain[i]->transform().localScale();
    scale = scale * local;
    uniform = uniform && local.x == local.y && local.y == local.z;
  }
  p.chainUniform = uniform;
  p.builtForScale = p.builtScale == glm::abs(scale);
  p.scaleChanges = changes;
  return true;
}

// The four compared at once, as floats compare (a zero equals its negative, NaN nothing).
bool SameParams(const Collider::ShapeParams& a, const Collider::ShapeParams& b) {
  const Ints4 same = LoadFloats4(a.data()) == LoadFloats4(b.data());
  return (same[0] & same[1] & same[2] & same[3]) != 0;
}

// The objects from the collider's own up to its body's, that one left out.
size_t DepthBelowBody(const ColliderProxy& p) {
  if (!p.body) return 0;
  const SceneObject* top = &p.body->gameObject();
  const auto at = std::find(p.chain.begin(), p.chain.end(), top);
  return size_t(at - p.chain.begin());
}

// Notes what the collider's place on its body follows from (see ColliderProxy::localChain).
void TakeLocalChain(ColliderProxy& p) {
  p.localCenter = p.collider->center();
  const size_t depth = DepthBelowBody(p);
  p.localChain.resize(depth);
  for (size_t i = 0; i < depth; ++i) {
    const Transform& t = p.chain[i]->transform();
    t.WatchPlacement();
    p.localChain[i] = {t.localPosition(), t.localScale(), t.localRotation()};
  }
  p.localChanges = ChangesOf(p, depth);
}

bool IsIdentity(const btTransform& t) {
  return t.getOrigin() == btVector3(0, 0, 0) && t.getBasis() == btMatrix3x3::getIdentity();
}

// A part placed on its body's origin comes out of the placements' product a rounding off it.
bool NearIdentity(const btTransform& t) {
  return SamePlacement(t, btTransform::getIdentity());
}

// Whether a body of the one part can carry that part's shape itself (see BodyProxy::single).
bool SingleFits(const Rigidbody& rb, const ColliderProxy& part) {
  return rb.isKinematic() || Has(rb.constraints(), RigidbodyConstraints::FreezeRotation) ||
         NearIdentity(part.local);
}

void SetOffset(BodyProxy& b, const btTransform& offset) {
  b.offset = offset;
  b.offsetInverse = offset.inverse();
  b.offsetIdentity = IsIdentity(offset);
  b.offsetTurns = !(offset.getBasis() == btMatrix3x3::getIdentity());
}

// The collider's placement in its body's Bullet object's frame, from its place on the body.
void PlaceOnBullet(const BodyProxy& b, ColliderProxy& p) {
  p.onBullet = b.offsetIdentity ? p.local : b.offsetInverse * p.local;
  p.onBulletTurns = !(p.onBullet.getBasis() == btMatrix3x3::getIdentity());
}

// Where a collider riding on a body's Bullet object at `pose` sits.
btTransform Riding(const btTransform& pose, const ColliderProxy& p) {
  if (p.onBulletTurns) return pose * p.onBullet;
  return btTransform(pose.getBasis(), pose(p.onBullet.getOrigin()));
}

bool LocalChainHolds(ColliderProxy& p) {
  if (!p.uniformScales || p.collider->center() != p.localCenter) return false;
  const uint64_t changes = ChangesOf(p, p.localChain.size());
  if (changes == p.localChanges) return true;
  for (size_t i = 0; i < p.localChain.size(); ++i) {
    const Transform& t = p.chain[i]->transform();
    const ColliderProxy::Placement& was = p.localChain[i];
    if (t.localPosition() != was.position || t.localRotation() != was.rotation ||
        t.localScale() != was.scale)
      return false;
  }
  p.localChanges = changes;  // set again to what they were
  return true;
}

// Every pair that Bullet considers goes through PairAllowed, in the broadphase and again before
// each narrow-phase test, so a layer rule changed mid-game takes effect at the next step.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
      : btCollisionDispatcher(configuration), world_(world) {
    setNearCallback(&NearCallback);
  }
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return world_.PairAllowed(*a, *b) && btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  // Bullet tests every pair whose broadphase boxes, stretched ahead of their motion, overlap. A
  // pair whose own boxes lie further apart than a contact can reach has no contact: its points
  // are dropped, as the test would have dropped them, without running it.
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    if (InReach(*pair.m_pProxy0, *pair.m_pProxy1)) {
      defaultNearCallback(pair, dispatcher, info);
      return;
    }
    if (!pair.m_algorithm) return;
    auto& self = static_cast<FilteringDispatcher&>(dispatcher);
    self.manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(self.manifolds_);
    for (int i = 0; i < self.manifolds_.size(); ++i)
      if (self.manifolds_[i]->getNumContacts() > 0) self.manifolds_[i]->clearManifold();
  }
  static bool Overlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b, btScalar gap) {
    for (int i = 0; i < 3; ++i)
      if (a.m_aabbMin[i] > b.m_aabbMax[i] + gap || b.m_aabbMin[i] > a.m_aabbMax[i] + gap)
        return false;
    return true;
  }
  // A contact is kept up to a fraction of the smaller shape's reach about its object's origin
  // (Bullet's breaking threshold); the box bounds that reach from above.
  static btScalar Reach(const btBroadphaseProxy& p) {
    const auto& o = *static_cast<const btCollisionObject*>(p.m_clientObject);
    const btVector3 center = (p.m_aabbMin + p.m_aabbMax) * btScalar(0.5);
    return (center - o.getWorldTransform().getOrigin()).length() + (p.m_aabbMax - center).length();
  }
  static bool InReach(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    if (Overlap(a, b, 0)) return true;
    return Overlap(a, b, gContactBreakingThreshold * std::min(Reach(a), Reach(b)));
  }

  const PhysicsWorld& world_;
  btManifoldArray manifolds_;
};

// Bullet's world, but for how it notes a kinematic body's velocity for the step: a body moved by
// its Transform starts the step where it ends it (a teleport, see SyncBodies), and Bullet worked
// out a rotation between two equal placements for each of a crowd's bodies to find it at rest.
class StepWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void saveKinematicState(btScalar timeStep) override {
    const btVector3 rest(0, 0, 0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (!body.isKinematicObject() || body.getActivationState() == ISLAND_SLEEPING) continue;
      const btTransform& from = body.getInterpolationWorldTransform();
      const btTransform& to = body.getWorldTransform();
      if (from.getOrigin() != to.getOrigin() || !(from.getBasis() == to.getBasis())) {
        body.saveKinematicState(timeStep);
        continue;
      }
      body.setLinearVelocity(rest);
      body.setAngularVelocity(rest);
      body.setInterpolationLinearVelocity(rest);
      body.setInterpolationAngularVelocity(rest);
    }
  }

  // Bullet refits every awake object's box each step; a kinematic body only moves when it is
  // placed, so one left where it was keeps its box (a crowd standing, fighters holding ground).
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject& o = *m_collisionObjects[i];
      if (!o.isActive()) continue;
      if (!o.isKinematicObject()) {
        updateSingleAabb(&o);
        continue;
      }
      BodyProxy* proxy = AsBody(o);
      if (proxy && !proxy->placed) continue;
      if (proxy) proxy->placed = false;
      RefitKinematic(o);
    }
  }

 private:
  // Bullet's refit of one object, as it goes for one that is not swept ahead of its motion, with
  // the box of a plain shape worked out in line.
  void RefitKinematic(btCollisionObject& o) {
    btVector3 min, max;
    if (!PlainAabb(*o.getCollisionShape(), o.getWorldTransform(), min, max)) {
      updateSingleAabb(&o);
      return;
    }
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold,
                          gContactBreakingThreshold);
    min -= reach;
    max += reach;
    // A runaway box: Bullet's own refit takes the object out and says so.
    if (!((max - min).length2() < btScalar(1e12))) {
      updateSingleAabb(&o);
      return;
    }
    // The world's broadphase is the tree the physics world made.
    refit_.Refit(static_cast<btDbvtBroadphase&>(*m_broadphasePairCache), *o.getBroadphaseHandle(),
                 min, max, m_dispatcher1);
  }

  // Bullet waits the same time at rest before any body sleeps, counting slow turns as rest; a
  // body asking to sleep sooner counts its own time lying still (a ragdoll tipping slowly past
  // its balance point is not) and is taken to have waited Bullet's once it has waited its own.
  void updateActivationState(btScalar timeStep) override {
    const btScalar speed2 = Rigidbody::kStillSpeed * Rigidbody::kStillSpeed;
    const btScalar spin2 = Rigidbody::kStillSpin * Rigidbody::kStillSpin;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.getActivationState() != ACTIVE_TAG) continue;
      BodyProxy* proxy = AsBody(body);
      if (!proxy || proxy->rigidbody->sleepAfter >= Rigidbody::kSleepAfter) continue;
      // Bullet starts its count again on a move or a wake-up.
      if (body.getDeactivationTime() <= 0) proxy->stillFor = 0;
      const bool still = body.getLinearVelocity().length2() < speed2 &&
                         body.getAngularVelocity().length2() < spin2;
      proxy->stillFor = still ? proxy->stillFor + timeStep : 0;
      if (proxy->stillFor >= proxy->rigidbody->sleepAfter)
        body.setDeactivationTime(gDeactivationTime);
    }
    btDiscreteDynamicsWorld::updateActivationState(timeStep);
  }

  BroadphaseRefit refit_;
};

// A Bullet object's filter group carries its layer as one bit; the mask stays open, so Bullet's
// own group tests (its swept motion) pass every pair as before and the layer rules decide.
int GroupOfLayer(int layer) {
  return int(1u << layer);
}

int LayerOfGroup(int group) {
  return std::countr_zero(uint32_t(group));
}

void TagLayer(btCollisionObject& o, int layer) {
  if (btBroadphaseProxy* handle = o.getBroadphaseHandle())
    handle->m_collisionFilterGroup = GroupOfLayer(layer);
}

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    // Most overlapping boxes are layers that never meet (a crowd's sight volumes over each
    // other); the layer bits kept on the broadphase handle turn them away without a lookup.
    if (!world_.LayersCollide(LayerOfGroup(a->m_collisionFilterGroup),
                              LayerOfGroup(b->m_collisionFilterGroup)))
      return false;
    return world_.PairAllowed(*static_cast<const btCollisionObject*>(a->m_clientObject),
                              *static_cast<const btCollisionObject*>(b->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// Rays test layer and trigger rules per collider, so that the parts of one body are told apart.
struct RayFilter : btCollisionWorld::RayResultCallback {
  RayFilter(uint32_t mask, bool triggers, bool sceneryOnly = false)
      : mask(mask), triggers(triggers), sceneryOnly(sceneryOnly) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto& o = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const ColliderProxy* c = AsCollider(o)) return Accepts(*c);
    return !sceneryOnly && AsBody(o) != nullptr;
  }
  bool Accepts(const ColliderProxy& c) const {
    return ((mask >> c.collider->gameObject().layer()) & 1u) && (triggers || !c.builtTrigger) &&
           !(sceneryOnly && c.body);
  }
  ColliderProxy* Part(const btCollisionWorld::LocalRayResult& r) const {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderProxy* p = PartOf(*r.m_collisionObject, child);
    return p && Accepts(*p) ? p : nullptr;
  }
  static btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool inWorld) {
    return inWorld ? r.m_hitNormalLocal
                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  }
  uint32_t mask;
  bool triggers;
  bool sceneryOnly;  // bodies are passed through without a look at their shapes
};

// Bullet's world holds no trigger volumes; a ray that may hit them looks in their tree too.
void RayThroughVolumes(TriggerVolumes& volumes, const btVector3& from, const btVector3& to,
                       RayFilter& ray) {
  if (!ray.triggers || !(ray.mask & volumes.layers())) return;
  const btTransform start(btQuaternion::getIdentity(), from);
  const btTransform end(btQuaternion::getIdentity(), to);
  volumes.Crossed(from, to, [&](ColliderProxy& volume) {
    if (!ray.Accepts(volume)) return;
    btCollisionWorld::rayTestSingle(start, end, volume.object.get(), volume.shape.get(),
                                    volume.object->getWorldTransform(), ray);
  });
}

// Bullet's world ray test, with plain answers for spheres, capsules and boxes: a ray through a
// crowd crosses dozens of capsules, an aim ray across the arena its walls and floor, and Bullet's
// general convex cast for each is most of its cost.
class RayThroughWorld : public btBroadphaseRayCallback {
 public:
  RayThroughWorld(const btVector3& from, const btVector3& to, RayFilter& ray)
      : from_(from), to_(to), ray_(ray) {
    const btVector3 unit = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = unit.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (ray_.m_closestHitFraction == 0) return false;
    auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!ray_.needsCollision(object.getBroadphaseHandle())) return true;
    if (Plain(object)) return true;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to_), &object,
                                    object.getCollisionShape(), object.getWorldTransform(), ray_);
    return true;
  }

 private:
  // Answers the object here when all its shapes are plain and the ray starts outside them.
  bool Plain(btCollisionObject& object) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (!shape.isCompound()) {
      if (!Outside(shape, pose)) return false;
      Report(object, shape, pose, -1);
      return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    const int count = compound.getNumChildShapes();
    for (int i = 0; i < count; ++i)
      if (!Outside(*compound.getChildShape(i), pose * compound.getChildTransform(i))) return false;
    for (int i = 0; i < count; ++i)
      Report(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
    return true;
  }
  bool Outside(const btCollisionShape& shape, const btTransform& pose) const {
    if (!RayPlain(shape)) return false;
    const std::optional<btScalar> distance = SurfaceDistance(shape, pose, from_);
    return distance && *distance > 0;
  }
  void Report(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
              int child) {
    const std::optional<RayEntry> entry = RayEnters(shape, pose, from_, to_);
    if (!entry || entry->fraction >= ray_.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo part{-1, child};
    btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &part : nullptr, entry->normal,
                                            entry->fraction);
    ray_.addSingleResult(result, true);
  }

  btVector3 from_, to_;
  RayFilter& ray_;
};

struct RayHitRecord {
  ColliderProxy* part = nullptr;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
};

struct ClosestRay : RayFilter {
  using RayFilter::RayFilter;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    ColliderProxy* p = Part(r);
    if (!p || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = {p, r.m_hitFraction, WorldNormal(r, inWorld)};
    return r.m_hitFraction;
  }
  RayHitRecord best;
};

struct AllRays : RayFilter {
  using RayFilter::RayFilter;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    if (ColliderProxy* p = Part(r)) hits.push_back({p, r.m_hitFraction, WorldNormal(r, inWorld)});
    return m_closestHitFraction;  // keep going: every hit on the way
  }
  std::vector<RayHitRecord> hits;
};

// Everything a moving shape meets on its way from one step's placement to the next.
struct SweepHits : btCollisionWorld::ConvexResultCallback {
  SweepHits(const PhysicsWorld& world, const btCollisionObject& self) : world(world), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.PairAllowed(self, *static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    const btVector3 normal =
        inWorld ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    hits.push_back({r.m_hitCollisionObject, child, r.m_hitFraction, r.m_hitPointLocal, normal});
    return m_closestHitFraction;
  }
  struct Hit {
    const btCollisionObject* object;
    int child;
    btScalar fraction;
    btVector3 point, normal;
  };
  const PhysicsWorld& world;
  const btCollisionObject& self;
  std::vector<Hit> hits;
};

bool ValidLayer(int layer, const char* call) {
  if (layer >= 0 && layer <= 31) return true;
  Log::Line(std::string(call) + ": layer " + std::to_string(layer) + " is not in 0..31");
  return false;
}

// A ray's unit direction and length, or false for one that can hit nothing.
bool RayEnds(const glm::vec3& direction, float maxDistance, glm::vec3& unit, float& length) {
  const float norm = glm::length(direction);
  if (!(norm > 1e-12f) || !std::isfinite(norm) || !(maxDistance >= 0.0f)) return false;
  unit = direction / norm;
  length = std::min(maxDistance, PhysicsWorld::kMaxQueryDistance);
  return length > 0.0f;
}

RaycastHit MakeHit(const RayHitRecord& r, const glm::vec3& origin, const glm::vec3& unit,
                   float length) {
  RaycastHit hit;
  hit.collider = r.part->collider;
  hit.rigidbody = r.part->body;
  hit.distance = r.fraction * length;
  hit.point = origin + unit * hit.distance;
  const btScalar n = r.normal.length();
  hit.normal = n > 0 ? ToGlm(r.normal / n) : -unit;
  return hit;
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() {
  collides_.fill(~0u);
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<FilteringDispatcher>(configuration_.get(), *this);
  // Capsules meet boxes in closed form; queries of closest points keep Bullet's test.
  capsuleBox_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>(
      *configuration_->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE,
                                                       BOX_SHAPE_PROXYTYPE));
  dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           capsuleBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                           capsuleBox_.get());
  auto broadphase = std::make_unique<btDbvtBroadphase>();
  broadphase->setVelocityPrediction(kBroadphasePrediction);
  broadphase_ = std::move(broadphase);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<StepWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                       configuration_.get());
  filter_ = std::make_unique<PairFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(ToBt(gravity_));
  // Static colliders are refreshed by hand when they move; only awake bodies are every step.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects normally leave first (the engine tears the scene down before its services).
  while (!bodies_.empty()) Unregister(*bodies_.back()->rigidbody);
  while (!colliders_.empty()) Unregister(*colliders_.back()->collider);
  world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
}

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) {
  for (const SceneObject* o = &collider.gameObject(); o; o = o->parent())
    if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->proxy_) return body;
  return nullptr;
}

// ---------------------------------------------------------------- rules

bool PhysicsWorld::PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const {
  const Rigidbody* bodyA = OwnerOf(a);
  const Rigidbody* bodyB = OwnerOf(b);
  if (!bodyA && !bodyB) return false;  // scenery never meets scenery
  if (bodyA == bodyB) return false;    // nor do the parts of one body
  return LayersCollide(LayerOf(a), LayerOf(b));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision"))
    return;
  auto set = [ignore](uint32_t& bits, int layer) {
    bits = ignore ? bits & ~(1u << layer) : bits | (1u << layer);
  };
  set(collides_[layerA], layerB);
  set(collides_[layerB], layerA);
  // Pairs already in touch drop their contacts, so the rule holds from the next step on.
  btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) CleanPairs(*objects[i]);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!ValidLayer(layerA, "GetIgnoreLayerCollision") ||
      !ValidLayer(layerB, "GetIgnoreLayerCollision"))
    return false;
  return !LayersCollide(layerA, layerB);
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  for (BodyProxy* b : bodies_) {
    if (!b->body) continue;
    if (b->settings.useGravity) b->body->setGravity(ToBt(gravity));
    b->body->activate(true);
  }
}

void PhysicsWorld::CleanPairs(btCollisionObject& object) {
  if (btBroadphaseProxy* handle = object.getBroadphaseHandle())
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(handle, dispatcher_.get());
}

// ---------------------------------------------------------------- components

void PhysicsWorld::Register(Collider& collider) {
  if (collider.proxy_) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->id = nextId_++;
  proxy->layer = collider.gameObject().layer();
  colliders_.push_back(proxy.get());
  collider.proxy_ = std::move(proxy);
  collider.world_ = this;
  dirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderProxy* p = collider.proxy_.get();
  if (!p) return;
  Release(*p);
  contacts_.Forget(p->id);
  std::erase(colliders_, p);
  std::erase(fresh_, p);
  collider.proxy_.reset();
  collider.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& body) {
  if (body.proxy_) return;
  auto proxy = std::make_unique<BodyProxy>();
  proxy->rigidbody = &body;
  proxy->layer = body.gameObject().layer();
  // Where it joined: a bullet moved before the next step is swept from here.
  proxy->sweepFrom = BodyPose(body);
  bodies_.push_back(proxy.get());
  body.proxy_ = std::move(proxy);
  body.world_ = this;
  // The colliders below may belong to it now.
  for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>())
    if (c->proxy_) c->proxy_->attachDirty = true;
  dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
  BodyProxy* b = body.proxy_.get();
  if (!b) return;
  if (b->inWorld) world_->removeRigidBody(b->body.get());
  for (auto* list : {&b->parts, &b->triggers}) {
    for (ColliderProxy* p : *list) {
      RemoveOwnObject(*p);
      p->body = nullptr;
      p->childIndex = -1;
      p->attachDirty = true;
    }
  }
  std::erase(bodies_, b);
  // A body that comes back (from a pool) starts at rest.
  body.velocity_ = glm::vec3(0.0f);
  body.angularVelocity_ = glm::vec3(0.0f);
  body.proxy_.reset();
  body.world_ = nullptr;
  dirty_ = true;
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  placesSettled_ = false;
  for (ColliderProxy* p : colliders_) {
    if (!p->attachDirty) continue;
    p->attachDirty = false;
    Attach(*p, FindBody(*p->collider));
  }
  for (BodyProxy* b : bodies_)
    if (b->rebuild) RebuildBody(*b);
}

void PhysicsWorld::Release(ColliderProxy& p) {
  RemoveOwnObject(p);
  if (p.body && p.body->proxy_) {
    BodyProxy& b = *p.body->proxy_;
    // Out of the compound at once: the shape may be freed before the body is rebuilt. A body
    // carrying this shape itself leaves the world until then.
    if (b.single && p.childIndex >= 0) {
      if (b.inWorld) world_->removeRigidBody(b.body.get());
      b.inWorld = false;
      b.single = false;
      b.body->setCollisionShape(b.compound.get());
    } else if (p.childIndex >= 0 && b.compound) {
      b.compound->removeChildShape(p.shape.get());
    }
    std::erase(b.parts, &p);
    std::erase(b.triggers, &p);
    std::replace(b.children.begin(), b.children.end(), &p, static_cast<ColliderProxy*>(nullptr));
    b.rebuild = true;
    dirty_ = true;
  }
  p.body = nullptr;
  p.childIndex = -1;
}

void PhysicsWorld::Attach(ColliderProxy& p, Rigidbody* body) {
  Release(p);
  const Collider& c = *p.collider;
  p.body = body;
  p.layer = c.gameObject().layer();
  p.chain = Ancestors(c.gameObject());
  for (const SceneObject* o : p.chain) o->transform().Watch();
  // What the chain gives is worked out at the next look.
  fresh_.push_back(&p);
  p.scaleChanges = p.placedChanges = p.localChanges = ColliderProxy::kUnnoted;
  p.builtTrigger = c.isTrigger();
  RebuildShape(p);
  if (!p.shape) return;
  if (body && !c.isTrigger()) {
    body->proxy_->parts.push_back(&p);
    body->proxy_->rebuild = true;
    return;
  }
  if (body) body->proxy_->triggers.push_back(&p);
  PlaceOwnObject(p);
}

bool PhysicsWorld::RebuildShape(ColliderProxy& p) {
  const glm::vec3 scale = glm::abs(p.collider->transform().lossyScale());
  const Collider::ShapeParams params = p.collider->shapeParams();
  if (p.shape && params == p.builtParams && scale == p.builtScale) return false;
  p.shape = p.collider->BuildShape(scale);
  p.builtParams = params;
  p.builtScale = scale;
  return true;
}

void PhysicsWorld::PlaceOwnObject(ColliderProxy& p) {
  if (!p.object) {
    p.object = std::make_unique<btCollisionObject>();
    p.object->setUserIndex(int(ProxyKind::Collider));
    p.object->setUserPointer(&p);
  }
  btCollisionObject& o = *p.object;
  o.setCollisionShape(p.shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (p.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setFriction(p.collider->friction());
  o.setRestitution(p.collider->bounciness());
  const Collider& c = *p.collider;
  if (p.body) {
    p.local = BodyPose(*p.body).inverse() * ColliderPose(c);
    TakeLocalChain(p);
    const BodyProxy& b = *p.body->proxy_;
    PlaceOnBullet(b, p);
    o.setWorldTransform(b.inWorld ? Riding(b.body->getWorldTransform(), p) : ColliderPose(c));
  } else {
    o.setWorldTransform(ColliderPose(c));
  }
  p.placedChanges = ColliderProxy::kUnnoted;
  // Scenery sleeps; a trigger that rides on a body stays awake to follow it.
  o.forceActivationState(p.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  AddOwnObject(p);
}

void PhysicsWorld::AddOwnObject(ColliderProxy& p) {
  if (p.builtTrigger)
    triggers_.Add(p);
  else
    world_->addCollisionObject(p.object.get(), GroupOfLayer(p.layer), btBroadphaseProxy::AllFilter);
  p.objectInWorld = true;
}

void PhysicsWorld::RemoveOwnObject(ColliderProxy& p) {
  if (!p.ownObject()) return;
  if (p.leaf)
    triggers_.Remove(p);
  else
    world_->removeCollisionObject(p.object.get());
  p.objectInWorld = false;
}

void PhysicsWorld::MoveOwnObject(ColliderProxy& p, const btTransform& pose) {
  p.object->setWorldTransform(pose);
  if (p.leaf)
    triggers_.Moved(p);
  else
    world_->updateSingleAabb(p.object.get());
}

void PhysicsWorld::RebuildBody(BodyProxy& b) {
  Rigidbody& rb = *b.rigidbody;
  if (b.inWorld) {
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  const bool kinematic = rb.isKinematic();
  const btTransform pose = BodyPose(rb);
  const btTransform toBody = pose.inverse();

  auto compound = std::make_unique<btCompoundShape>(false, int(b.parts.size()));
  b.children.clear();
  for (ColliderProxy* part : b.parts) {
    part->childIndex = -1;
    if (part->collider->concave() && !kinematic) {
      if (!part->rejectedLogged)
        Log::Line("MeshCollider on " + part->collider->gameObject().name() +
                  " left out: a dynamic body cannot carry a triangle mesh; make it kinematic");
      part->rejectedLogged = true;
      continue;
    }
    part->local = toBody * ColliderPose(*part->collider);
    TakeLocalChain(*part);
    part->childIndex = int(b.children.size());
    b.children.push_back(part);
  }
  b.single = b.children.size() == 1 && SingleFits(rb, *b.children.front());
  if (b.single && NearIdentity(b.children.front()->local)) b.children.front()->local.setIdentity();
  SetOffset(b, b.single ? b.children.front()->local : btTransform::getIdentity());
  if (!b.single)
    for (ColliderProxy* part : b.children) compound->addChildShape(part->local, part->shape.get());
  for (ColliderProxy* part : b.children) PlaceOnBullet(b, *part);
  for (ColliderProxy* t : b.triggers) PlaceOnBullet(b, *t);
  btCollisionShape* shape = b.single ? b.children.front()->shape.get() : compound.get();

  const btScalar mass = kinematic ? 0.0f : std::max(rb.mass(), kMinMass);
  btVector3 inertia(0, 0, 0);
  if (!kinematic && !b.children.empty()) shape->calculateLocalInertia(mass, inertia);
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(int(ProxyKind::Body));
    b.body->setUserPointer(&b);
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
  }
  b.compound = std::move(compound);

  int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.body->setCollisionFlags(flags);
  const btTransform objectPose = b.ObjectPose(pose);
  if (kinematic) {
    b.body->setWorldTransform(objectPose);
    b.body->setInterpolationWorldTransform(objectPose);
  } else {
    b.body->setCenterOfMassTransform(objectPose);
  }
  ApplySettings(b);
  world_->addRigidBody(b.body.get(), GroupOfLayer(rb.gameObject().layer()),
                       btBroadphaseProxy::AllFilter);
  b.body->forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  b.body->activate(true);
  b.inWorld = true;
  b.rebuild = false;
  b.layer = rb.gameObject().layer();
  b.lastWritten = pose;
}

void PhysicsWorld::ApplySettings(BodyProxy& b) {
  const Rigidbody& rb = *b.rigidbody;
  btRigidBody& body = *b.body;
  BodyProxy::Settings s;
  s.mass = rb.mass();
  s.drag = rb.drag();
  s.angularDrag = rb.angularDrag();
  s.useGravity = rb.useGravity();
  s.isKinematic = rb.isKinematic();
  s.constraints = rb.constraints();
  s.mode = rb.collisionDetectionMode();
  // One Bullet object per body: the slipperiest and the bounciest part speak for it.
  s.friction = b.parts.empty() ? 0.6f : 1e9f;
  for (const ColliderProxy* p : b.parts) {
    s.friction = std::min(s.friction, p->collider->friction());
    s.bounciness = std::max(s.bounciness, p->collider->bounciness());
  }

  if (!s.isKinematic && s.mass != b.settings.mass) {
    const btScalar mass = std::max(s.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    if (!b.children.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
  }
  body.setDamping(Damping(s.drag), Damping(s.angularDrag));
  if (s.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity_));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  using C = RigidbodyConstraints;
  body.setLinearFactor(
      Factors(s.constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
  body.setAngularFactor(
      Factors(s.constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
  body.updateInertiaTensor();
  body.setFriction(s.friction);
  body.setRestitution(s.bounciness);

  // Bullet's own swept motion keeps a fast dynamic body from passing through solid things;
  // the sweeps after the step add what it met (triggers included) to the contacts.
  btScalar radius = 0;
  if (s.mode == CollisionDetectionMode::Continuous && !s.isKinematic) {
    radius = 1e9f;
    for (const ColliderProxy* p : b.children) {
      btVector3 center;
      btScalar r;
      p->shape->getBoundingSphere(center, r);
      radius = std::min(radius, r);
    }
    if (b.children.empty()) radius = 0;
  }
  body.setCcdMotionThreshold(radius * 0.5f);
  body.setCcdSweptSphereRadius(radius * 0.8f);
  body.activate(true);
  b.settings = s;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
  if (!(fixedDeltaTime > 0.0f)) return;
  NoticeChanges();
  SyncPlacesOnBodies();
  SyncBodies(fixedDeltaTime);
  SyncOwnObjects();
  contacts_.BeginStep();
  // Where Bullet's own collision test sees things: before the step moves them.
  CollectTriggerOverlaps();
  // The engine's fixed steps already give one call per step of game time.
  world_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
  WriteBack();

  CollectManifolds();
  SweepContinuousBodies();
  contacts_.EndStep();
  // Rays between steps see bodies where this step left them. Only dynamic bodies moved in it;
  // Bullet refitted every other body before its collision test.
  for (BodyProxy* b : bodies_)
    if (b->inWorld && !b->settings.isKinematic && b->body->isActive())
      world_->updateSingleAabb(b->body.get());
  contacts_.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
  NoticeChanges();
  SyncPlacesOnBodies();
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld || b->settings.isKinematic) continue;
    const btTransform pose = BodyPose(*b->rigidbody);
    if (SamePlacement(pose, b->lastWritten)) continue;
    b->body->setCenterOfMassTransform(b->ObjectPose(pose));
    b->body->activate(true);
    b->lastWritten = pose;
    b->sweepFrom = pose;
  }
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld || !b->settings.isKinematic) continue;
    // Moved by its Transform: a teleport as far as pushing goes; the step still sweeps it.
    b->body->setWorldTransform(b->ObjectPose(BodyPose(*b->rigidbody)));
    b->placed = true;
  }
  SyncOwnObjects();
  world_->updateAabbs();
}

void PhysicsWorld::LookOver(ColliderProxy& p) {
  const Collider& c = *p.collider;
  const bool intact = ChainHolds(p);
  p.uniformScales = intact && p.chainUniform;
  if (!intact || !p.builtForScale || p.builtTrigger != c.isTrigger() ||
      !SameParams(p.builtParams, c.shapeParams())) {
    p.attachDirty = true;
    dirty_ = true;
  }
  const int layer = c.gameObject().layer();
  if (layer != p.layer) {
    if (p.leaf) triggers_.SetLayer(p, layer);
    p.layer = layer;
    if (p.ownObject()) {
      TagLayer(*p.object, layer);
      CleanPairs(*p.object);
    }
  }
  if (p.ownObject() &&
      (p.object->getFriction() != c.friction() || p.object->getRestitution() != c.bounciness())) {
    p.object->setFriction(c.friction());
    p.object->setRestitution(c.bounciness());
  }
}

void PhysicsWorld::NoticeChanges() {
  // A look over everything finds nothing new while nothing that it compares was set: a crowd's
  // colliders and bodies were each polled every step for settings set once at their making.
  const uint64_t watched = Transform::watchedChanges();
  // A look over a collider may find its scales uneven, or a setting set may be its centre.
  if (changed_ || watched != watchedChanges_ || !fresh_.empty()) placesSettled_ = false;
  if (!changed_ && watched == watchedChanges_) {
    // Only those attached since the last look have something to work out: a crowd's entries
    // each looked all the others over again.
    for (ColliderProxy* p : fresh_) LookOver(*p);
    fresh_.clear();
    Flush();
    return;
  }
  changed_ = false;
  watchedChanges_ = watched;
  fresh_.clear();
  for (ColliderProxy* p : colliders_) LookOver(*p);
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld) continue;
    if (b->rigidbody->isKinematic() != b->settings.isKinematic) {
      b->rebuild = true;
      dirty_ = true;
    }
    // Only swept bodies keep their start up to date: one swept from now on starts where the
    // last step left it.
    if (b->rigidbody->collisionDetectionMode() == CollisionDetectionMode::Continuous &&
        b->settings.mode != CollisionDetectionMode::Continuous)
      b->sweepFrom = b->Pose();
  }
  Flush();
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld) continue;
    const Rigidbody& rb = *b->rigidbody;
    const int layer = rb.gameObject().layer();
    if (layer != b->layer) {
      b->layer = layer;
      TagLayer(*b->body, layer);
      CleanPairs(*b->body);
    }
    const BodyProxy::Settings& s = b->settings;
    if (rb.mass() != s.mass || rb.drag() != s.drag || rb.angularDrag() != s.angularDrag ||
        rb.useGravity() != s.useGravity || rb.constraints() != s.constraints ||
        rb.collisionDetectionMode() != s.mode) {
      // Unlocking its turning may move a single-shape body's centre of mass back to its origin.
      const bool fits = b->children.size() == 1 && SingleFits(rb, *b->children.front());
      if (b->single != fits)
        RebuildBody(*b);
      else
        ApplySettings(*b);
    }
  }
}

void PhysicsWorld::SyncBodies(float dt) {
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld) continue;
    btRigidBody& body = *b->body;
    btTransform target = StepPose(*b);
    const bool moved = b->hasMovePosition || b->hasMoveRotation;
    if (b->hasMovePosition) target.setOrigin(b->movePosition);
    if (b->hasMoveRotation) target.setRotation(b->moveRotation);

    if (b->settings.isKinematic) {
      const btTransform previous = body.getWorldTransform();
      const btTransform objectTarget = b->ObjectPose(target);
      if (!SamePlacementExactly(objectTarget, previous)) b->placed = true;
      body.setWorldTransform(objectTarget);
      // Bullet derives a kinematic body's push from its last placement: MovePosition pushes,
      // a move of the Transform is a teleport (the sweep after the step still sees its path).
      body.setInterpolationWorldTransform(moved ? previous : objectTarget);
      const btVector3 from =
          b->offsetIdentity ? previous.getOrigin() : previous(b->offsetInverse.getOrigin());
      b->stepVelocity = ToGlm(target.getOrigin() - from) / dt;
      continue;
    }
    if (moved || !SamePlacement(target, b->lastWritten)) {
      body.setCenterOfMassTransform(b->ObjectPose(target));
      body.activate(true);
      b->sweepFrom = target;  // teleports are not swept
    }
    b->stepVelocity = ToGlm(body.getLinearVelocity());
  }
}

void PhysicsWorld::SyncPlacesOnBodies() {
  // Each collider's place held at the last look, and nothing it follows from was set since.
  const uint64_t placements = Transform::watchedPlacements();
  if (placesSettled_ && placements == placementsSeen_) return;
  placementsSeen_ = placements;
  bool settled = true;
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld) continue;
    btTransform toBody;  // worked out for the first collider that moved on the body
    bool haveToBody = false;
    auto placeOnBody = [&](ColliderProxy& p) {
      if (!haveToBody) toBody = BodyPose(*b->rigidbody).inverse();
      haveToBody = true;
      TakeLocalChain(p);
      return toBody * ColliderPose(*p.collider);
    };
    bool changed = false;
    for (ColliderProxy* part : b->children) {
      if (!part || LocalChainHolds(*part)) continue;
      settled = false;
      const btTransform local = placeOnBody(*part);
      if (SamePlacement(local, part->local)) continue;
      part->local = local;
      if (!b->single) b->compound->updateChildTransform(part->childIndex, local, false);
      changed = true;
    }
    for (ColliderProxy* t : b->triggers) {
      if (LocalChainHolds(*t)) continue;
      settled = false;
      t->local = placeOnBody(*t);
      PlaceOnBullet(*b, *t);
    }
    if (!changed) continue;
    if (b->single) {
      // The Bullet object sits where its only part does: placed anew from the body's Transform.
      RebuildBody(*b);
      continue;
    }
    b->compound->recalculateLocalAabb();
    b->body->activate(true);
    b->placed = true;  // its box changed with its shape
  }
  placesSettled_ = settled;
}

void PhysicsWorld::SyncOwnObjects() {
  for (ColliderProxy* p : colliders_) {
    if (!p->ownObject()) continue;
    btTransform pose;
    if (p->body && p->body->proxy_->inWorld) {
      pose = Riding(p->body->proxy_->body->getWorldTransform(), *p);
      p->placedChanges = ColliderProxy::kUnnoted;  // placed by its body, not its chain
    } else {
      // Scenery: placed again only when something up its chain was (its chain was checked just
      // before).
      const uint64_t changes = ChangesOf(*p, p->chain.size());
      if (changes == p->placedChanges && p->collider->center() == p->placedCenter) continue;
      p->placedChanges = changes;
      p->placedCenter = p->collider->center();
      pose = ColliderPose(*p->collider);
    }
    // One comparison for both: as two, it was no longer worked out in line.
    if (SamePlacement(pose, p->object->getWorldTransform())) continue;
    MoveOwnObject(*p, pose);
  }
}

void PhysicsWorld::WriteBack() {
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld) continue;
    Rigidbody& rb = *b->rigidbody;
    const bool moved = b->hasMovePosition || b->hasMoveRotation;
    b->hasMovePosition = b->hasMoveRotation = false;
    if (b->settings.isKinematic && !moved) continue;
    if (!b->settings.isKinematic && !b->body->isActive() && !moved) continue;
    const btTransform pose = b->Pose();
    rb.transform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    b->lastWritten = BodyPose(rb);
  }
  // Triggers riding on bodies the step moved follow them now, for rays before the next step;
  // kinematic and sleeping bodies stay where the placement before the step left their triggers.
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld || b->settings.isKinematic || !b->body->isActive()) continue;
    for (ColliderProxy* t : b->triggers) {
      if (t->ownObject()) MoveOwnObject(*t, Riding(b->body->getWorldTransform(), *t));
    }
  }
}

ContactTracker::Side PhysicsWorld::SideOf(ColliderProxy& p, const glm::vec3& point) const {
  ContactTracker::Side side;
  side.collider = p.collider;
  side.id = p.id;
  side.point = point;
  if (p.body && p.body->proxy_) side.velocity = p.body->proxy_->stepVelocity;
  return side;
}

void PhysicsWorld::CollectManifolds() {
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject& o0 = *m->getBody0();
    const btCollisionObject& o1 = *m->getBody1();
    if (!PairAllowed(o0, o1)) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      ColliderProxy* a = PartOf(o0, pt.m_index0);
      ColliderProxy* b = PartOf(o1, pt.m_index1);
      if (!a || !b || a == b || !LayersCollide(a->layer, b->layer)) continue;
      contacts_.Add(SideOf(*a, ToGlm(pt.getPositionWorldOnA())),
                    SideOf(*b, ToGlm(pt.getPositionWorldOnB())), ToGlm(pt.m_normalWorldOnB),
                    pt.getDistance(), 1.0f, a->builtTrigger || b->builtTrigger);
    }
  }
}

void PhysicsWorld::CollectTriggerOverlaps() {
  const uint32_t volumeLayers = triggers_.layers();
  if (!volumeLayers) return;
  // Only colliders on a layer that meets some volume search the tree: in a crowd, the few
  // fighters do, and none of the monsters or their volumes.
  auto meets = [&](int layer) { return (collides_[layer] & volumeLayers) != 0; };
  for (BodyProxy* b : bodies_)
    if (b->inWorld && !b->children.empty() && meets(b->layer)) SearchVolumes(*b->body, nullptr);
  for (ColliderProxy* p : colliders_)
    if (p->ownObject() && meets(p->layer)) SearchVolumes(*p->object, p);
}

void PhysicsWorld::SearchVolumes(const btCollisionObject& searcher, const ColliderProxy* self) {
  btVector3 min, max;
  const btCollisionShape& shape = *searcher.getCollisionShape();
  if (!PlainAabb(shape, searcher.getWorldTransform(), min, max))
    shape.getAabb(searcher.getWorldTransform(), min, max);
  triggers_.Overlapping(min, max, [&](ColliderProxy& volume) {
    if (&volume == self) return;
    // Two volumes find each other from both sides; the lower id speaks for the pair.
    if (self && self->leaf && self->id > volume.id) return;
    if (!PairAllowed(searcher, *volume.object)) return;
    Touch(searcher, min, max, volume);
  });
}

namespace {

enum class Reach { Apart, Inside, Unsure };

// Where a box lies against a sphere volume: wholly inside it, apart from it by more than the
// contact offset, or neither (then the shapes themselves decide).
Reach BoxAgainstSphere(const btVector3& min, const btVector3& max, const btVector3& center,
                       btScalar radius) {
  btScalar nearest = 0, farthest = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar below = min[i] - center[i], above = center[i] - max[i];
    const btScalar gap = std::max({below, above, btScalar(0)});
    nearest += gap * gap;
    const btScalar far = std::max(std::abs(below), std::abs(above));
    farthest += far * far;
  }
  const btScalar reach = radius + PhysicsWorld::kContactOffset;
  if (nearest > reach * reach) return Reach::Apart;
  return farthest <= radius * radius ? Reach::Inside : Reach::Unsure;
}

// The parts of the searcher that touch the volume, by compound child index (-1 for a collider's
// own object).
struct TouchingParts : btCollisionWorld::ContactResultCallback {
  explicit TouchingParts(const btCollisionObject& searcher) : searcher(searcher) {
    m_closestDistanceThreshold = PhysicsWorld::kContactOffset;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int,
                           int index0, const btCollisionObjectWrapper*, int, int index1) override {
    if (cp.getDistance() > PhysicsWorld::kContactOffset) return 0;
    const int child = wrap0->getCollisionObject() == &searcher ? index0 : index1;
    if (std::find(children.begin(), children.end(), child) == children.end())
      children.push_back(child);
    return 0;
  }
  const btCollisionObject& searcher;
  std::vector<int> children;
};

}  // namespace

void PhysicsWorld::Touch(const btCollisionObject& searcher, const btVector3& min,
                         const btVector3& max, ColliderProxy& volume) {
  BodyProxy* body = AsBody(searcher);
  ColliderProxy* own = AsCollider(searcher);
  if (volume.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    const btVector3& center = volume.object->getWorldTransform().getOrigin();
    const btScalar radius = static_cast<const btSphereShape&>(*volume.shape).getRadius();
    switch (BoxAgainstSphere(min, max, center, radius)) {
      case Reach::Apart:
        return;
      case Reach::Inside:
        if (own) AddTriggerPair(own, volume);
        if (body)
          for (ColliderProxy* part : body->children) AddTriggerPair(part, volume);
        return;
      case Reach::Unsure:
        if (TouchByDistance(searcher, center, radius, volume)) return;
        break;
    }
  }
  TouchingParts touching(searcher);
  world_->contactPairTest(const_cast<btCollisionObject*>(&searcher), volume.object.get(), touching);
  for (int child : touching.children) AddTriggerPair(PartOf(searcher, child), volume);
}

bool PhysicsWorld::TouchByDistance(const btCollisionObject& searcher, const btVector3& center,
                                   btScalar radius, ColliderProxy& volume) {
  const btScalar reach = radius + kContactOffset;
  if (ColliderProxy* own = AsCollider(searcher)) {
    const auto distance =
        SurfaceDistance(*searcher.getCollisionShape(), searcher.getWorldTransform(), center);
    if (!distance) return false;
    if (*distance <= reach) AddTriggerPair(own, volume);
    return true;
  }
  BodyProxy* body = AsBody(searcher);
  if (!body) return false;
  for (const ColliderProxy* part : body->children)
    if (part && !(part->shape && HasSurfaceDistance(*part->shape))) return false;
  for (ColliderProxy* part : body->children) {
    if (!part) continue;
    const btTransform pose = Riding(searcher.getWorldTransform(), *part);
    if (*SurfaceDistance(*part->shape, pose, center) <= reach) AddTriggerPair(part, volume);
  }
  return true;
}

void PhysicsWorld::AddTriggerPair(ColliderProxy* part, ColliderProxy& volume) {
  if (!part || part == &volume || !LayersCollide(part->layer, volume.layer)) return;
  const glm::vec3 point = ToGlm(volume.object->getWorldTransform().getOrigin());
  contacts_.Add(SideOf(*part, point), SideOf(volume, point), glm::vec3(0, 1, 0), 0.0f, 1.0f, true);
}

void PhysicsWorld::SweepContinuousBodies() {
  // Anything shorter is covered by the discrete test at each end (units).
  constexpr btScalar kMinSweep = 1e-4f;
  for (BodyProxy* b : bodies_) {
    if (!b->inWorld || b->settings.mode != CollisionDetectionMode::Continuous) continue;
    const btTransform to = b->Pose();
    const btTransform from = b->sweepFrom;
    b->sweepFrom = to;
    if ((to.getOrigin() - from.getOrigin()).length2() < kMinSweep * kMinSweep) continue;
    for (ColliderProxy* part : b->children)
      if (part) Sweep(*b, *part, from * part->local, to * part->local);
    for (ColliderProxy* t : b->triggers)
      if (t->ownObject()) Sweep(*b, *t, from * t->local, to * t->local);
  }
}

void PhysicsWorld::Sweep(BodyProxy& b, ColliderProxy& part, const btTransform& from,
                         const btTransform& to) {
  if (!part.shape->isConvex()) return;
  const btCollisionObject& self = part.ownObject() ? *part.object : *b.body;
  SweepHits sweep(*this, self);
  const auto* shape = static_cast<const btConvexShape*>(part.shape.get());
  world_->convexSweepTest(shape, from, to, sweep);
  if (collides_[part.layer] & triggers_.layers()) {
    btVector3 min, max, endMin, endMax;
    shape->getAabb(from, min, max);
    shape->getAabb(to, endMin, endMax);
    min.setMin(endMin);
    max.setMax(endMax);
    triggers_.Overlapping(min, max, [&](ColliderProxy& volume) {
      if (!PairAllowed(self, *volume.object)) return;
      btCollisionWorld::objectQuerySingle(shape, from, to, volume.object.get(), volume.shape.get(),
                                          volume.object->getWorldTransform(), sweep, 0);
    });
  }
  for (const SweepHits::Hit& hit : sweep.hits) {
    ColliderProxy* other = PartOf(*hit.object, hit.child);
    if (!other || !LayersCollide(part.layer, other->layer)) continue;
    const btScalar n = hit.normal.length();
    const glm::vec3 normal = n > 0 ? ToGlm(hit.normal / n) : glm::vec3(0, 1, 0);
    const glm::vec3 point = ToGlm(hit.point);
    contacts_.Add(SideOf(part, point), SideOf(*other, point), normal, 0.0f, float(hit.fraction),
                  part.builtTrigger || other->builtTrigger);
  }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, RaycastHit* hit, bool hitTriggers, bool sceneryOnly) {
  glm::vec3 unit;
  float length;
  if (!RayEnds(direction, maxDistance, unit, length)) return false;
  Flush();
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  ClosestRay ray(uint32_t(layerMask), hitTriggers, sceneryOnly);
  RayThroughWorld through(from, to, ray);
  broadphase_->rayTest(from, to, through);
  RayThroughVolumes(triggers_, from, to, ray);
  if (!ray.best.part) return false;
  if (hit) *hit = MakeHit(ray.best, origin, unit, length);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) {
  glm::vec3 unit;
  float length;
  if (!RayEnds(direction, maxDistance, unit, length)) return {};
  Flush();
  AllRays ray(uint32_t(layerMask), hitTriggers);
  const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
  RayThroughWorld through(from, to, ray);
  broadphase_->rayTest(from, to, through);
  RayThroughVolumes(triggers_, from, to, ray);
  std::sort(ray.hits.begin(), ray.hits.end(),
            [](const RayHitRecord& l, const RayHitRecord& r) { return l.fraction < r.fraction; });
  // One hit per collider, the nearest: a mesh reports every triangle the ray crosses.
  std::vector<RaycastHit> out;
  std::vector<const ColliderProxy*> seen;
  for (const RayHitRecord& r : ray.hits) {
    if (std::find(seen.begin(), seen.end(), r.part) != seen.end()) continue;
    seen.push_back(r.part);
    out.push_back(MakeHit(r, origin, unit, length));
  }
  return out;
}

}  // namespace engine
