// The boxes of plain shapes worked out in line: the same bits as each shape's own getAabb for
// shapes of random sizes at random placements, and nothing for other shapes.
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PlainShapes.h"

namespace physics_test {
namespace {

using engine::PlainAabb;

// Builds forty Bullet shapes of random size and compares PlainAabb with each shape's own getAabb
// at 500 random poses, demanding identical bits instead of a tolerance. One fixed-seed generator
// feeds Shapes first and RandomPose afterwards, so a failing round can be repeated, and an extra
// draw in either changes the cases that follow. A second test expects false for a cylinder and an
// empty compound.
struct Shapes {
  std::vector<std::unique_ptr<btCollisionShape>> all;
  explicit Shapes(std::mt19937& random) {
    std::uniform_real_distribution<float> size(0.01f, 5.0f);
    for (int i = 0; i < 8; ++i) {
      all.push_back(std::make_unique<btSphereShape>(size(random)));
      all.push_back(std::make_unique<btCapsuleShapeX>(size(random), size(random)));
      all.push_back(std::make_unique<btCapsuleShape>(size(random), size(random)));
      all.push_back(std::make_unique<btCapsuleShapeZ>(size(random), size(random)));
      auto box = std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
      box->setMargin(size(random) * 0.01f);
      all.push_back(std::move(box));
    }
  }
};

btTransform RandomPose(std::mt19937& random) {
  std::uniform_real_distribution<float> place(-500.0f, 500.0f);
  std::normal_distribution<float> turn(0.0f, 1.0f);
  btQuaternion q(turn(random), turn(random), turn(random), turn(random));
  q.normalize();
  btTransform pose(q, btVector3(place(random), place(random), place(random)));
  // Most placements in a game are unturned or turned about the vertical alone.
  if (random() % 4 == 0) pose.setRotation(btQuaternion::getIdentity());
  // This is a second draw, apart from the one above, so it can replace an identity turn: about 1/4
  // of the poses turn about Y, 3/16 stay unturned and 9/16 keep the general quaternion.
  if (random() % 4 == 1) pose.setRotation(btQuaternion(btVector3(0, 1, 0), turn(random)));
  return pose;
}

// Compares x, y and z and leaves out the fourth scalar of a btVector3, which is no part of the
// box. Unlike ==, it tells -0 from 0.
bool SameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(&a[0], &b[0], 3 * sizeof(btScalar)) == 0;
}

TEST(PlainAabb, SameBitsAsTheShapesOwnBoxAtRandomPlacements) {
  std::mt19937 random(20261225);
  const Shapes shapes(random);
  for (int round = 0; round < 500; ++round) {
    const btTransform pose = RandomPose(random);
    for (const auto& shape : shapes.all) {
      btVector3 min, max, bulletMin, bulletMax;
      ASSERT_TRUE(PlainAabb(*shape, pose, min, max)) << shape->getName();
      shape->getAabb(pose, bulletMin, bulletMax);
      ASSERT_TRUE(SameBits(min, bulletMin) && SameBits(max, bulletMax))
          << shape->getName() << " in round " << round;
    }
  }
}

TEST(PlainAabb, OtherShapesAreLeftToBullet) {
  btCylinderShape cylinder(btVector3(1, 1, 1));
  btCompoundShape compound;
  btVector3 min, max;
  EXPECT_FALSE(PlainAabb(cylinder, btTransform::getIdentity(), min, max));
  EXPECT_FALSE(PlainAabb(compound, btTransform::getIdentity(), min, max));
}

}  // namespace
}  // namespace physics_test
