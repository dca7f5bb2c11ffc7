// A body of one collider carries that collider's shape itself, its Bullet object off the body's
// origin by the collider's centre. Rays, triggers, contacts and the body's own placement must
// come out as for a body of several parts.
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

struct ShapeCase {
  const char* name;
  bool kinematic;
  bool lockTurning;  // dynamic bodies only
  bool secondPart;   // a small sphere far below makes it a body of two parts
};

class PhysicsOneShape : public PhysicsScene, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  // A fighter-sized capsule standing on the body's origin, gravity off.
  engine::Rigidbody& Walker(const ShapeCase& c, glm::vec3 position) {
    SceneObject& walker = Capsule("walker", position, 0.3f, 1.8f);
    walker.GetComponent<engine::CapsuleCollider>()->SetCenter({0, 0.9f, 0});
    engine::Rigidbody& body = Body(walker, c.kinematic, false);
    body.SetFreezeRotation(c.lockTurning);
    if (c.secondPart) {
      SceneObject& far = walker.CreateChild("far");
      far.transform().SetLocalPosition({0, -50, 0});
      far.AddComponent<engine::SphereCollider>().SetRadius(0.1f);
    }
    return body;
  }
  std::optional<engine::RaycastHit> RayAlongX(float y, float z = 0.0f) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({-5, y, z}, {1, 0, 0}, 100.0f, engine::Physics::kAllLayers, hit))
      return std::nullopt;
    return hit;
  }
};

TEST_P(PhysicsOneShape, RaysTriggersAndContactsMeetTheShapeWhereTheColliderPutsIt) {
  const ShapeCase& c = GetParam();
  engine::Rigidbody& body = Walker(c, {2, 0, 0});
  ContactLog& walkerLog = Listen(body.gameObject());
  // Volumes just over the capsule's top and just short of its bottom.
  Sphere("over", {2, 2.0f, 0}, 0.25f).GetComponent<engine::Collider>()->SetTrigger(true);
  Sphere("under", {2, -0.3f, 0}, 0.25f).GetComponent<engine::Collider>()->SetTrigger(true);
  // A wall a hair into the capsule's side at x = 1.7.
  Box("wall", {1.455f, 0.9f, 0}, {0.5f, 0.4f, 0.4f});
  Steps(2);

  const glm::vec3 at = body.position();
  EXPECT_NEAR(at.x, 2.0f, 0.01f);
  EXPECT_NEAR(at.y, 0.0f, 1e-3f);
  const auto hit = RayAlongX(1.5f);  // over the wall
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider.get(), body.GetComponent<engine::Collider>());
  EXPECT_EQ(hit->rigidbody.get(), &body);
  EXPECT_NEAR(hit->point.x, at.x - 0.3f, 0.01f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);
  EXPECT_FALSE(RayAlongX(1.85f));  // over the cap
  Log heard = Take();
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (Log{"walker enter:wall", "walker trigger-enter:over"}));
  ASSERT_GE(walkerLog.last.contactCount(), 1);
  EXPECT_NEAR(walkerLog.last.GetContact(0).point.x, 1.7f, 0.02f);
  EXPECT_GT(walkerLog.last.GetContact(0).normal.x, 0.9f);  // from the wall toward the walker

  body.transform().SetPosition({4, 0, 0});
  Steps(1);
  EXPECT_NEAR(body.position().x, 4.0f, 0.01f);
  const auto moved = RayAlongX(1.5f);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->distance, 8.7f, 0.01f);
  EXPECT_NEAR(body.gameObject().transform().position().y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, PhysicsOneShape,
                         ::testing::Values(ShapeCase{"Kinematic", true, false, false},
                                           ShapeCase{"KinematicOfTwoParts", true, false, true},
                                           ShapeCase{"DynamicTurningLocked", false, true, false},
                                           ShapeCase{"DynamicTurningLockedOfTwoParts", false, true,
                                                     true},
                                           ShapeCase{"DynamicTurningFree", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PhysicsOneShapeChanges : public PhysicsOneShape {};

TEST_P(PhysicsOneShapeChanges, MovingTheCentreOrSwitchingTheColliderMovesOrRemovesTheShape) {
  const ShapeCase& c = GetParam();
  engine::Rigidbody& body = Walker(c, {0, 0, 0});
  auto& capsule = *body.GetComponent<engine::CapsuleCollider>();
  Steps(1);
  ASSERT_TRUE(RayAlongX(1.0f));

  capsule.SetCenter({0, 0.9f, 2});
  Steps(1);
  EXPECT_FALSE(RayAlongX(1.0f));
  const auto moved = RayAlongX(1.0f, 2.0f);
  ASSERT_TRUE(moved);
  EXPECT_NEAR(moved->distance, 4.7f, 1e-3f);
  EXPECT_NEAR(body.position().z, 0.0f, 1e-4f);  // the body stays; only its shape moved

  capsule.SetEnabled(false);
  Steps(1);
  EXPECT_FALSE(RayAlongX(1.0f, 2.0f));
  EXPECT_NEAR(body.position().z, 0.0f, 1e-4f);
  capsule.SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(RayAlongX(1.0f, 2.0f));
}

INSTANTIATE_TEST_SUITE_P(Bodies, PhysicsOneShapeChanges,
                         ::testing::Values(ShapeCase{"Kinematic", true, false, false},
                                           ShapeCase{"DynamicTurningLocked", false, true, false},
                                           ShapeCase{"DynamicTurningFree", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, FighterStandingOnItsOriginLandsOnItsFeetAndStopsAtAWall) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("wall", {3, 2, 0}, {1, 4, 20});  // its face at x = 2.5
  SceneObject& fighter = Capsule("fighter", {1.5f, 3, 0}, 0.3f, 1.8f);
  auto& capsule = *fighter.GetComponent<engine::CapsuleCollider>();
  capsule.SetCenter({0, 0.9f, 0});
  capsule.SetFriction(0.0f);
  engine::Rigidbody& body = Body(fighter);
  body.SetFreezeRotation(true);
  for (int i = 0; i < 100; ++i) {  // walking all along, as the fighter's controller does
    body.SetVelocity({3, body.velocity().y, 0});
    Steps(1);
  }
  const glm::vec3 p = fighter.transform().position();
  EXPECT_NEAR(p.x, 2.2f, 0.03f);
  EXPECT_NEAR(p.y, 0.0f, 0.03f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.1f);
}

}  // namespace
}  // namespace physics_test
