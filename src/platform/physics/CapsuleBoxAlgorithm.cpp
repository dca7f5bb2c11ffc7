/*
 * Finds the contact between a capsule and a box by treating them as a line segment and a smaller
 * box, each grown by its shape's margin. processCollision gets the closest points of these two
 * cores from SegmentAndBox and turns them into at most one contact point. Cores that touch or
 * nearly touch go to a general algorithm instead, which General makes on first need and which
 * writes to the same manifold. The destructor gives back that algorithm, and the manifold only if
 * it was made here.
 */
#include "platform/physics/CapsuleBoxAlgorithm.h"

#include <cmath>
#include <new>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine {

namespace {

// The point of the box nearest to `local` (both in the box's frame).
btVector3 Clamped(const btVector3& local, const btVector3& half) {
  return {btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
          btClamped(local.z(), -half.z(), half.z())};
}

}  // namespace

// The squared distance from the box to the segment's point at t is convex in t and a quadratic
// between the t where the point crosses one of the box's six planes: the least of each piece's
// minimum is the answer. A piece along which it does not change (the segment parallel to a face)
// answers with its middle.
CapsuleBoxAlgorithm::Closest CapsuleBoxAlgorithm::SegmentAndBox(const btVector3& a,
                                                                const btVector3& b,
                                                                const btTransform& boxPose,
                                                                const btVector3& halfExtents) {
  // In the box's frame its faces line up with the axes, and a rigid pose keeps distances and t the
  // same as in the world.
  const btVector3 from = boxPose.invXform(a);
  const btVector3 along = boxPose.invXform(b) - from;
  // The two ends plus up to two crossings on each of three axes: 2 + 6 fills the array exactly.
  btScalar cuts[8] = {0, 1};
  int count = 2;
  for (int i = 0; i < 3; ++i) {
    // An axis without motion crosses no plane, and dividing by it would give no usable t.
    if (along[i] == 0) continue;
    for (const btScalar plane : {-halfExtents[i], halfExtents[i]}) {
      const btScalar t = (plane - from[i]) / along[i];
      if (t > 0 && t < 1) cuts[count++] = t;
    }
  }
  // At most eight: sorted in place.
  for (int i = 1; i < count; ++i)
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

  btScalar bestT = 0, best2 = BT_LARGE_FLOAT;
  btVector3 bestOnBox(0, 0, 0);
  for (int k = 0; k + 1 < count; ++k) {
    const btScalar lo = cuts[k], hi = cuts[k + 1];
    // Two planes crossed at the same t leave an empty piece between them.
    if (!(hi > lo)) continue;
    const btScalar middle = (lo + hi) * btScalar(0.5);
    // Along this piece each axis lies below, within or above the box throughout.
    btScalar slope = 0, offset = 0;
    // An axis within the box adds nothing to the distance; the others add (from + along * t -
    // plane) squared, whose sum is least at t = -offset / slope. With half extents of 1, from (3,
    // 0, 0) and along (-3, 3, 0), the piece from 1/3 to 2/3 has x and y above: slope 18, offset
    // -9, t 0.5, squared distance 0.5.
    for (int i = 0; i < 3; ++i) {
      const btScalar x = from[i] + along[i] * middle;
      if (x >= -halfExtents[i] && x <= halfExtents[i]) continue;
      const btScalar plane = x > 0 ? halfExtents[i] : -halfExtents[i];
      slope += along[i] * along[i];
      offset += along[i] * (from[i] - plane);
    }
    // The quadratic holds only on this piece, so its minimum is clamped to it. A slope of 0 also
    // covers a piece inside the box and a segment of no length.
    const btScalar t = slope > 0 ? btClamped(-offset / slope, lo, hi) : middle;
    const btVector3 point = from + along * t;
    const btVector3 onBox = Clamped(point, halfExtents);
    const btScalar distance2 = (point - onBox).length2();
    if (distance2 < best2) {
      best2 = distance2;
      bestT = t;
      bestOnBox = onBox;
    }
  }
  return {a + (b - a) * bestT, boxPose(bestOnBox), best2};
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
  void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
  return new (memory) CapsuleBoxAlgorithm(ci, body0, body1, general);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1,
                                         btCollisionAlgorithmCreateFunc& general)
    : btActivatingCollisionAlgorithm(ci, body0, body1),
      generalFunc_(general),
      manifold_(ci.m_manifold) {}

// The general algorithm was built in the dispatcher's memory, so it is destroyed by hand before
// that memory goes back. It goes before the manifold it was given.
CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
  if (general_) {
    general_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(general_);
  }
  if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

btCollisionAlgorithm& CapsuleBoxAlgorithm::General(const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) {
  if (!general_) {
    btCollisionAlgorithmConstructionInfo ci(m_dispatcher, -1);
    // Sharing the manifold keeps contacts from both ways in one place.
    ci.m_manifold = manifold_;
    general_ = generalFunc_.CreateCollisionAlgorithm(ci, body0, body1);
  }
  return *general_;
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
  // Made and kept as Bullet's convex test does, so manifolds come and go in the same order.
  if (!manifold_) {
    manifold_ =
        m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    ownManifold_ = true;
  }
  result->setPersistentManifold(manifold_);

  const bool capsuleFirst = body0->getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
  const btCollisionObjectWrapper& capsuleSide = capsuleFirst ? *body0 : *body1;
  const btCollisionObjectWrapper& boxSide = capsuleFirst ? *body1 : *body0;
  const auto& capsule = static_cast<const btCapsuleShape&>(*capsuleSide.getCollisionShape());
  const auto& box = static_cast<const btBoxShape&>(*boxSide.getCollisionShape());
  // The core segment runs along the up axis: a half height of 0.5 on axis 1 gives ends at (0, 0.5,
  // 0) and (0, -0.5, 0). The radius comes in later as the capsule's margin.
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  const btTransform& capsulePose = capsuleSide.getWorldTransform();
  const Closest closest =
      SegmentAndBox(capsulePose(half), capsulePose(-half), boxSide.getWorldTransform(),
                    box.getHalfExtentsWithoutMargin());
  // The normal is the gap between the cores divided by its length, so cores this close give no
  // dependable direction.
  if (closest.distance2 < kCoreGap * kCoreGap) {
    General(body0, body1).processCollision(body0, body1, info, result);
    if (ownManifold_) result->refreshContactPoints();
    return;
  }

  // As Bullet reports it: the normal on body 1 toward body 0, the point on body 1's surface.
  const btScalar apart = std::sqrt(closest.distance2);
  // Back in the order of the bodies, since the normal's sign depends on which one is body 1.
  const btVector3& core0 = capsuleFirst ? closest.onSegment : closest.onBox;
  const btVector3& core1 = capsuleFirst ? closest.onBox : closest.onSegment;
  const btScalar margin0 = body0->getCollisionShape()->getMargin();
  const btScalar margin1 = body1->getCollisionShape()->getMargin();
  const btVector3 normal = (core0 - core1) / apart;
  // Below zero when the surfaces overlap: cores 0.3 apart with margins 0.3 and 0.04 give -0.04.
  const btScalar distance = apart - margin0 - margin1;
  const btScalar reach = margin0 + margin1 + manifold_->getContactBreakingThreshold() +
                         result->m_closestPointDistanceThreshold;
  if (distance < reach) result->addContactPoint(normal, core1 + normal * margin1, distance);
  if (ownManifold_) result->refreshContactPoints();
}

btScalar CapsuleBoxAlgorithm::calculateTimeOfImpact(btCollisionObject* body0,
                                                    btCollisionObject* body1,
                                                    const btDispatcherInfo& info,
                                                    btManifoldResult* result) {
  return General(nullptr, nullptr).calculateTimeOfImpact(body0, body1, info, result);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  // A manifold handed in at construction is not listed, as this algorithm does not own it.
  if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

}  // namespace engine
