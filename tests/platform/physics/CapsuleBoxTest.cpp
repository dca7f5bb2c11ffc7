// Capsules against boxes in closed form: the nearest points of a segment and a box for known
// cases, the same contacts as Bullet's general convex test for capsules and boxes placed at
// random, and a fighter sliding along a wall.
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleBoxAlgorithm.h"

namespace physics_test {
namespace {

using engine::CapsuleBoxAlgorithm;

struct SegmentCase {
  const char* name;
  btVector3 a, b;
  btScalar distance;
  btVector3 onSegment, onBox;
};

class CapsuleBoxSegments : public ::testing::TestWithParam<SegmentCase> {};

// A box of half size 1 at the origin, unturned.
TEST_P(CapsuleBoxSegments, NearestPointsOfASegmentAndABox) {
  const SegmentCase& c = GetParam();
  const CapsuleBoxAlgorithm::Closest got =
      CapsuleBoxAlgorithm::SegmentAndBox(c.a, c.b, btTransform::getIdentity(), btVector3(1, 1, 1));
  EXPECT_NEAR(std::sqrt(got.distance2), c.distance, 1e-5f);
  if (c.distance == 0) return;  // touching along a stretch: any point of it
  EXPECT_NEAR((got.onSegment - c.onSegment).length(), 0, 1e-5f);
  EXPECT_NEAR((got.onBox - c.onBox).length(), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleBoxSegments,
    ::testing::Values(
        // Upright beside a face, parallel to it: the middle of the stretch alongside.
        SegmentCase{"ParallelBesideAFace", {2, -0.5f, 0}, {2, 0.5f, 0}, 1, {2, 0, 0}, {1, 0, 0}},
        SegmentCase{
            "ParallelPartlyAlongAFace", {2, 0.5f, 0}, {2, 3, 0}, 1, {2, 0.75f, 0}, {1, 0.75f, 0}},
        SegmentCase{"EndTowardAFace", {0, 3, 0}, {0, 5, 0}, 2, {0, 3, 0}, {0, 1, 0}},
        SegmentCase{
            "OverAnEdge", {2, 2, -0.5f}, {2, 2, 0.5f}, std::sqrt(2.0f), {2, 2, 0}, {1, 1, 0}},
        SegmentCase{"SlantedPastAnEdge",
                    {3, 0, 0.5f},
                    {0, 3, 0.5f},
                    std::sqrt(0.5f),
                    {1.5f, 1.5f, 0.5f},
                    {1, 1, 0.5f}},
        SegmentCase{"OverACorner", {2, 2, 2}, {3, 3, 3}, std::sqrt(3.0f), {2, 2, 2}, {1, 1, 1}},
        SegmentCase{"ThroughTheBox", {0, -3, 0}, {0, 3, 0}, 0, {0, -1, 0}, {0, -1, 0}},
        SegmentCase{"EndInside", {0.5f, 0, 0}, {3, 0, 0}, 0, {0.5f, 0, 0}, {0.5f, 0, 0}},
        SegmentCase{"APoint", {0, 0, 4}, {0, 0, 4}, 3, {0, 0, 4}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CapsuleBoxSegmentsTurned, ATurnedBoxIsMetOnItsOwnFaces) {
  // Turned 45 degrees about Y: a corner edge points along +X, at x = sqrt(2).
  const btTransform pose(btQuaternion(btVector3(0, 1, 0), SIMD_PI / 4), btVector3(10, 0, 0));
  const CapsuleBoxAlgorithm::Closest got =
      CapsuleBoxAlgorithm::SegmentAndBox({13, -0.5f, 0}, {13, 0.5f, 0}, pose, btVector3(1, 1, 1));
  EXPECT_NEAR(std::sqrt(got.distance2), 3 - std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR((got.onBox - btVector3(10 + std::sqrt(2.0f), 0, 0)).length(), 0, 1e-5f);
}

// One contact test of a capsule and a box in a world of their own, with or without the closed
// form, as the step's narrow phase makes it.
struct Contact {
  int points = 0;
  btVector3 normal{0, 0, 0}, onB{0, 0, 0};
  btScalar distance = 0;
};

class PairWorld {
 public:
  explicit PairWorld(bool closedForm) {
    dispatcher_ = std::make_unique<btCollisionDispatcher>(&configuration_);
    if (closedForm) {
      func_ = std::make_unique<CapsuleBoxAlgorithm::CreateFunc>(
          *configuration_.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE,
                                                          BOX_SHAPE_PROXYTYPE));
      dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                               func_.get());
      dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                               func_.get());
    }
    world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), &broadphase_, &configuration_);
  }
  ~PairWorld() {
    while (world_->getNumCollisionObjects() > 0)
      world_->removeCollisionObject(world_->getCollisionObjectArray()[0]);
  }

  // Body 0 and body 1 as given; the contact as body 1 sees it.
  Contact Test(btCollisionShape& shape0, const btTransform& pose0, btCollisionShape& shape1,
               const btTransform& pose1) {
    btCollisionObject first, second;
    first.setCollisionShape(&shape0);
    first.setWorldTransform(pose0);
    second.setCollisionShape(&shape1);
    second.setWorldTransform(pose1);
    world_->addCollisionObject(&first);
    world_->addCollisionObject(&second);
    world_->performDiscreteCollisionDetection();
    Contact c;
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
      const btPersistentManifold& m = *dispatcher_->getManifoldByIndexInternal(i);
      const bool swapped = m.getBody0() != &first;
      for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        ++c.points;
        c.distance = p.getDistance();
        c.normal = swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
        c.onB = swapped ? p.getPositionWorldOnA() : p.getPositionWorldOnB();
      }
    }
    world_->removeCollisionObject(&second);
    world_->removeCollisionObject(&first);
    return c;
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  btDbvtBroadphase broadphase_;
  std::unique_ptr<btCollisionWorld> world_;
  std::unique_ptr<CapsuleBoxAlgorithm::CreateFunc> func_;
};

btTransform RandomPose(std::mt19937& random, float spread) {
  std::uniform_real_distribution<float> unit(-1, 1);
  btQuaternion turn(unit(random), unit(random), unit(random), unit(random) + 1.5f);
  turn.normalize();
  return btTransform(turn, btVector3(unit(random), unit(random), unit(random)) * spread);
}

// Bullet's test converges on the exact nearest points; the closed form gives them at once. Both
// orders of the pair, turned every way, apart, touching and sunk in by up to the radius.
TEST(CapsuleBoxContacts, SameContactsAsBulletsConvexTest) {
  PairWorld bullet(false), closed(true);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> size(0.2f, 2.0f);
  int compared = 0, touching = 0, closedForm = 0;
  for (int i = 0; i < 400; ++i) {
    btCapsuleShape capsule(size(random) * 0.4f, size(random));
    btBoxShape box(btVector3(size(random), size(random), size(random)));
    box.setMargin(0.04f);
    const btTransform capsulePose = RandomPose(random, 2.5f);
    const btTransform boxPose = RandomPose(random, 0.5f);
    const bool capsuleFirst = i % 2 == 0;
    btCollisionShape& shape0 = capsuleFirst ? static_cast<btCollisionShape&>(capsule) : box;
    btCollisionShape& shape1 = capsuleFirst ? static_cast<btCollisionShape&>(box) : capsule;
    const btTransform& pose0 = capsuleFirst ? capsulePose : boxPose;
    const btTransform& pose1 = capsuleFirst ? boxPose : capsulePose;
    const Contact want = bullet.Test(shape0, pose0, shape1, pose1);
    const Contact got = closed.Test(shape0, pose0, shape1, pose1);
    SCOPED_TRACE("case " + std::to_string(i));
    ASSERT_EQ(got.points, want.points);
    if (want.points == 0) continue;
    ++compared;
    if (want.distance < 0) ++touching;
    btVector3 half(0, capsule.getHalfHeight(), 0);
    const CapsuleBoxAlgorithm::Closest cores = CapsuleBoxAlgorithm::SegmentAndBox(
        capsulePose(half), capsulePose(-half), boxPose, box.getHalfExtentsWithoutMargin());
    if (cores.distance2 >= CapsuleBoxAlgorithm::kCoreGap * CapsuleBoxAlgorithm::kCoreGap)
      ++closedForm;
    EXPECT_NEAR(got.distance, want.distance, 1e-4f);
    EXPECT_NEAR((got.normal - want.normal).length(), 0, 1e-3f);
    EXPECT_NEAR((got.onB - want.onB).length(), 0, 1e-3f);
  }
  // The table is worth its name only if it met contacts of both kinds.
  EXPECT_GT(compared, 40);
  EXPECT_GT(touching, 20);
  EXPECT_GT(closedForm, 30);
}

TEST(CapsuleBoxContacts, NoContactWhenApart) {
  PairWorld closed(true);
  btCapsuleShape capsule(0.3f, 1.2f);
  btBoxShape box(btVector3(1, 1, 1));
  const btTransform at(btQuaternion::getIdentity(), btVector3(0, 0, 0));
  const btTransform beside(btQuaternion::getIdentity(), btVector3(1.5f, 0, 0));
  EXPECT_EQ(closed.Test(capsule, beside, box, at).points, 0);
  EXPECT_EQ(closed.Test(box, at, capsule, beside).points, 0);
}

class PhysicsCapsuleAgainstBox : public PhysicsScene {};

TEST_F(PhysicsCapsuleAgainstBox, FighterPushingSidewaysIntoAWallSlidesAlongIt) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  Box("wall", {3, 2, 0}, {1, 4, 40});  // its face at x = 2.5
  SceneObject& fighter = Capsule("fighter", {2.0f, 0.9f, 0}, 0.3f, 1.8f);
  fighter.GetComponent<engine::Collider>()->SetFriction(0.0f);
  Body(fighter).SetFreezeRotation(true);
  Listen(fighter);
  fighter.AddComponent<Walk>(glm::vec3(3, 0, 4));
  Steps(50);  // a second
  const glm::vec3 p = fighter.transform().position();
  EXPECT_NEAR(p.x, 2.2f, 0.03f);  // against the wall, not into it
  EXPECT_NEAR(p.y, 0.9f, 0.02f);  // still standing on the floor
  EXPECT_NEAR(p.z, 4.0f, 0.1f);   // at the whole speed along it
  const std::vector<std::string> heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "fighter enter:wall"), 1);
}

}  // namespace
}  // namespace physics_test
