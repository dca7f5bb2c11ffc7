#pragma once
// Engine side: the contact test between a capsule and a box, in closed form. Bullet tests the pair
// with its general convex iteration, by far the dearest test of a battle (fighters standing on the
// floor, monsters brushing walls). Bullet sees a capsule as its inner segment grown by its radius
// and a box as a box shrunk by its margin and grown by it again (rounded edges); the same shapes
// here, their closest points found exactly. Cores closer than kCoreGap (the segment touching the
// shrunk box) are left to Bullet's test and its penetration solver.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <btBulletCollisionCommon.h>

namespace engine {

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  // Units between the segment and the shrunk box below which Bullet's own test answers.
  static constexpr btScalar kCoreGap = 1e-2f;

  // The nearest points of a segment and a box (in the world), and their squared distance.
  struct Closest {
    btVector3 onSegment, onBox;
    btScalar distance2;
  };
  static Closest SegmentAndBox(const btVector3& a, const btVector3& b, const btTransform& boxPose,
                               const btVector3& halfExtents);

  // Registered for both orders of the pair; `general` makes Bullet's own test for near cores.
  struct CreateFunc : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btCollisionAlgorithmCreateFunc& general) : general(general) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    btCollisionAlgorithmCreateFunc& general;
  };

  CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                      btCollisionAlgorithmCreateFunc& general);
  ~CapsuleBoxAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                        btManifoldResult* result) override;
  btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                 const btDispatcherInfo& info, btManifoldResult* result) override;
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 private:
  // Bullet's own test, made the first time it is needed, sharing this pair's manifold.
  btCollisionAlgorithm& General(const btCollisionObjectWrapper* body0,
                                const btCollisionObjectWrapper* body1);

  btCollisionAlgorithmCreateFunc& generalFunc_;
  btCollisionAlgorithm* general_ = nullptr;
  btPersistentManifold* manifold_;
  bool ownManifold_ = false;
};

}  // namespace engine
