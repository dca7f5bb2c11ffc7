// Bodies moving under their own velocity and gravity: a fighter walking into a wall, kinematic
// moves.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsBodies : public PhysicsScene {};

// Sets the body's velocity every physics step and keeps the vertical part the physics left, as
// the fighter's movement does.
class Walk : public engine::Behaviour {
 public:
  explicit Walk(glm::vec3 velocity) : velocity_(velocity) {}

 protected:
  void Awake() override { body_ = GetComponent<engine::Rigidbody>(); }
  void FixedUpdate() override {
    body_->SetVelocity({velocity_.x, body_->velocity().y, velocity_.z});
  }

 private:
  glm::vec3 velocity_;
  engine::Rigidbody* body_ = nullptr;
};

TEST_F(PhysicsBodies, FighterWalkingIntoAWallStopsThereAndStillFallsAndLands) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("wall", {3, 2, 0}, {1, 4, 20});  // its face at x = 2.5
  SceneObject& fighter = Capsule("fighter", {1.5f, 4, 0}, 0.3f, 1.8f);
  fighter.GetComponent<engine::Collider>()->friction = 0.0f;
  engine::Rigidbody& body = Body(fighter);
  body.SetFreezeRotation(true);
  fighter.AddComponent<Walk>(glm::vec3(3, 0, 0));

  Steps(25);  // half a second: at the wall after a third of it, falling all along
  EXPECT_NEAR(fighter.transform().position().x, 2.2f, 0.03f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.5f);

  Steps(75);  // landed by 0.8 s
  const glm::vec3 p = fighter.transform().position();
  EXPECT_NEAR(p.x, 2.2f, 0.03f);
  EXPECT_NEAR(p.y, 0.9f, 0.03f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 0.1f);
  EXPECT_NEAR(glm::dot(fighter.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);  // upright
}

TEST_F(PhysicsBodies, FighterWalksAtTheSetSpeedOnAFloor) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& fighter = Capsule("fighter", {0, 0.9f, 0}, 0.3f, 1.8f);
  fighter.GetComponent<engine::Collider>()->friction = 0.0f;
  Body(fighter).SetFreezeRotation(true);
  fighter.AddComponent<Walk>(glm::vec3(0, 0, 4));
  Steps(50);
  EXPECT_NEAR(fighter.transform().position().z, 4.0f, 0.1f);
  EXPECT_NEAR(fighter.transform().position().y, 0.9f, 0.02f);
}

TEST_F(PhysicsBodies, KinematicMovePositionArrivesWithTheStepAndPushesADynamicBody) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& pusher = Box("pusher", {0, 0.5f, 0}, {1, 1, 1});
  engine::Rigidbody& body = Body(pusher, true);
  SceneObject& crate = Box("crate", {1.2f, 0.5f, 0}, {1, 1, 1});
  Body(crate);
  Steps(1);

  glm::vec3 target = pusher.transform().position();
  for (int i = 0; i < 25; ++i) {
    target.x += 0.04f;  // 2 units a second
    body.MovePosition(target);
    EXPECT_NE(pusher.transform().position().x, target.x);
    Steps(1);
    EXPECT_FLOAT_EQ(pusher.transform().position().x, target.x);
  }
  EXPECT_GT(crate.transform().position().x, 1.5f);  // shoved along in front
}

TEST_F(PhysicsBodies, ScaledCollidersFollowTheirObjectsScale) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& boss = Capsule("boss", {0, 5, 0}, 0.3f, 1.8f);
  boss.transform().SetLocalScale(glm::vec3(3.0f));
  Body(boss).SetFreezeRotation(true);
  Steps(150);
  EXPECT_NEAR(boss.transform().position().y, 2.7f, 0.03f);  // half of 1.8 × 3
  boss.transform().SetLocalScale(glm::vec3(1.0f));
  Steps(100);
  EXPECT_NEAR(boss.transform().position().y, 0.9f, 0.03f);
}

}  // namespace
}  // namespace physics_test
