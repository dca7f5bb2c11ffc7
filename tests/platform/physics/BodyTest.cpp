// Bodies moving under their own velocity and gravity: a fighter walking into a wall, kinematic
// moves.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

class PhysicsBodies : public PhysicsScene {};

TEST_F(PhysicsBodies, FighterWalkingIntoAWallStopsThereAndStillFallsAndLands) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  Box("wall", {3, 2, 0}, {1, 4, 20});  // its face at x = 2.5
  SceneObject& fighter = Capsule("fighter", {1.5f, 4, 0}, 0.3f, 1.8f);
  fighter.GetComponent<engine::Collider>()->SetFriction(0.0f);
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
  fighter.GetComponent<engine::Collider>()->SetFriction(0.0f);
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

// Torso-sized boxes tipped over backwards, as ragdolls are shown: each falls flat whatever its
// wait, not stopping while it tips slowly past the balance point, and sleeps once it has lain
// still for its wait.
TEST_F(PhysicsBodies, TippedBoxesFallFlatAndSleepOnceStillForTheirWait) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  struct Fallen {
    SceneObject* box;
    engine::Rigidbody* body;
    int still = -1, asleep = -1;
  };
  std::vector<Fallen> fallen;
  for (float sleepAfter : {engine::Rigidbody::kSleepAfter, 0.5f}) {
    SceneObject& box = Box("ragdoll", {sleepAfter * 4, 1.0f, 0}, {0.6f, 2.0f, 0.4f});
    engine::Rigidbody& body = Body(box);
    body.SetMass(60.0f);
    body.SetDrag(0.3f);
    body.SetAngularDrag(2.0f);
    body.sleepAfter = sleepAfter;
    body.SetAngularVelocity({-3.0f, 0, 0});  // slow enough to tip past balance at a crawl
    fallen.push_back({&box, &body});
  }
  for (int step = 1; step <= 300; ++step) {
    Steps(1);
    for (Fallen& f : fallen) {
      const bool still =
          glm::length(f.body->velocity()) < 0.05f && glm::length(f.body->angularVelocity()) < 0.05f;
      if (f.still < 0 && still && step > 10) f.still = step;
      if (f.asleep < 0 && f.body->IsSleeping()) f.asleep = step;
    }
  }
  for (const Fallen& f : fallen) {
    ASSERT_GT(f.asleep, 0);
    EXPECT_GE(f.asleep, f.still);
    const glm::vec3 at = f.box->transform().position();
    EXPECT_NEAR(at.y, 0.2f, 0.03f);   // on its back
    EXPECT_GT(std::abs(at.z), 0.6f);  // toppled over
    EXPECT_LT(std::abs(f.box->transform().up().y), 0.05f);
  }
  const float dt = engine::Engine::kFixedDeltaTime;
  // Resting contacts may stir it a little after it first lies still.
  const float waited = float(fallen[1].asleep - fallen[1].still) * dt;
  EXPECT_GE(waited, 0.5f - dt);
  EXPECT_LT(waited, 1.0f);
  EXPECT_GT(fallen[0].asleep, fallen[1].asleep);
}

// A kinematic body's box is only refitted when it is placed somewhere new: one that stood still
// for a while must still be met where it goes.
TEST_F(PhysicsBodies, KinematicBodyLeftStandingIsMetWhereItIsMovedTo) {
  SceneObject& walker = Capsule("walker", {0, 1, 0}, 0.3f, 1.8f);
  engine::Rigidbody& body = Body(walker, true, false);
  Box("wall", {5.5f, 1, 0}, {1, 2, 2});  // its face at x = 5
  Listen(walker);
  Steps(10);
  EXPECT_TRUE(engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}));

  body.MovePosition({4.71f, 1, 0});  // into the wall by a hair
  Steps(1);
  EXPECT_FALSE(engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}));
  EXPECT_TRUE(engine::Physics::Raycast({4.71f, 1, -5}, {0, 0, 1}));
  EXPECT_EQ(Take(), std::vector<std::string>{"walker enter:wall"});

  walker.transform().SetPosition({0, 1, 0});
  Steps(10);
  EXPECT_TRUE(engine::Physics::Raycast({0, 1, -5}, {0, 0, 1}));
}

// A kinematic body's turn is read from its Transform at every step: turned, walked on holding the
// turn, and turned back to the very turn it had, a plank is met where each turn puts it.
TEST_F(PhysicsBodies, KinematicBodyTurnedAndTurnedBackIsMetWhereItsTurnPutsIt) {
  SceneObject& plank = Box("plank", {0, 1, 0}, {4, 0.2f, 0.2f});  // its length along x
  Body(plank, true, false);
  const glm::quat along(1, 0, 0, 0);
  const glm::quat across = engine::AngleAxis(90.0f, {0, 1, 0});
  const struct {
    glm::quat turn;
    glm::vec3 at;
    bool alongX;
  } moves[] = {{along, {0, 1, 0}, true},
               {across, {0, 1, 0}, false},
               {across, {1, 1, 0}, false},
               {along, {1, 1, 0}, true},
               {along, {2, 1, 3}, true}};
  for (const auto& move : moves) {
    plank.transform().SetPositionAndRotation(move.at, move.turn);
    Steps(1);
    const bool metAlongX = engine::Physics::Raycast(move.at + glm::vec3(1.5f, 0, -5), {0, 0, 1});
    const bool metAlongZ = engine::Physics::Raycast(move.at + glm::vec3(-5, 0, 1.5f), {1, 0, 0});
    EXPECT_EQ(metAlongX, move.alongX) << move.at.x << " " << move.at.z;
    EXPECT_EQ(metAlongZ, !move.alongX) << move.at.x << " " << move.at.z;
  }
}

// The physics world looks its bodies and colliders over only after something it compares was
// set: each change below comes after a long spell of steps with none, to a ball lying on a floor.
struct LateChangeCase {
  const char* name;
  void (*change)(SceneObject& ball, SceneObject& big);
  float lowest, highest;  // where the ball's centre ends up
};

class PhysicsLateChanges : public PhysicsScene,
                           public ::testing::WithParamInterface<LateChangeCase> {};

TEST_P(PhysicsLateChanges, ChangeAfterQuietStepsTakesEffectAtTheNextStep) {
  Box("floor", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& ball = Sphere("ball", {0, 0.5f, 0}, 0.5f);
  Body(ball);
  SceneObject& big = Object("big", {0, 0, 0});  // empty, for the ball to be put under
  big.transform().SetLocalScale(glm::vec3(2.0f));
  Steps(60);  // short of its sleep
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.02f);

  GetParam().change(ball, big);
  Steps(50);
  EXPECT_GE(ball.transform().position().y, GetParam().lowest);
  EXPECT_LE(ball.transform().position().y, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsLateChanges,
    ::testing::Values(LateChangeCase{"RadiusGrown",
                                     [](SceneObject& ball, SceneObject&) {
                                       ball.GetComponent<engine::SphereCollider>()->SetRadius(1.0f);
                                     },
                                     0.98f, 1.02f},
                      LateChangeCase{"MovedToALayerTheFloorIgnores",
                                     [](SceneObject& ball, SceneObject&) {
                                       engine::Physics::IgnoreLayerCollision(0, 5);
                                       ball.SetLayer(5);
                                     },
                                     -100.0f, -1.0f},
                      // Twice the size where its own place under the new parent puts it.
                      LateChangeCase{
                          "PutUnderAScaledParentKeepingItsLocalPlace",
                          [](SceneObject& ball, SceneObject& big) { ball.SetParent(&big, false); },
                          0.98f, 1.02f},
                      LateChangeCase{"TurnedKinematicAndMoved",
                                     [](SceneObject& ball, SceneObject&) {
                                       ball.GetComponent<engine::Rigidbody>()->SetKinematic(true);
                                       ball.transform().SetPosition({0, 3, 0});
                                     },
                                     2.99f, 3.01f},
                      LateChangeCase{"GravityTurnedOffAndLifted",
                                     [](SceneObject& ball, SceneObject&) {
                                       auto& body = *ball.GetComponent<engine::Rigidbody>();
                                       body.SetUseGravity(false);
                                       body.SetVelocity({0, 1, 0});
                                     },
                                     1.4f, 1.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a collider sits on its body is looked at again only after something between them was
// set: each change below comes after a long spell of quiet steps, to a part or a trigger hung on
// an arm under a kinematic body.
struct PlaceChangeCase {
  const char* name;
  bool trigger;
  void (*change)(SceneObject& arm, SceneObject& part);
  glm::vec3 gone, now;  // where the part was, and where only the change puts it
};

class PhysicsPlaceChanges : public PhysicsScene,
                            public ::testing::WithParamInterface<PlaceChangeCase> {};

TEST_P(PhysicsPlaceChanges, PartOrTriggerMovedOnItsBodyIsMetWhereItWentAtTheNextStep) {
  SceneObject& holder = Object("holder", {0, 1, 0});
  Body(holder, true, false);
  SceneObject& arm = Object("arm", {0, 0, 0});
  arm.SetParent(&holder, false);
  SceneObject& part = Box("part", {2, 0, 0}, {1, 1, 1});
  part.GetComponent<engine::BoxCollider>()->SetTrigger(GetParam().trigger);
  part.SetParent(&arm, false);
  auto meets = [](glm::vec3 at) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, 10.0f,
                                    engine::Physics::kAllLayers, hit, true) &&
           hit.collider->gameObject().name() == "part";
  };
  Steps(30);
  ASSERT_TRUE(meets(GetParam().gone));

  GetParam().change(arm, part);
  Steps(1);
  EXPECT_FALSE(meets(GetParam().gone));
  EXPECT_TRUE(meets(GetParam().now));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsPlaceChanges,
    ::testing::Values(
        PlaceChangeCase{"PartMoved",
                        false,
                        [](SceneObject&, SceneObject& part) {
                          part.transform().SetLocalPosition({2, 0, 3});
                        },
                        {2, 1, 0},
                        {2, 1, 3}},
        PlaceChangeCase{"TriggerMoved",
                        true,
                        [](SceneObject&, SceneObject& part) {
                          part.transform().SetLocalPosition({2, 0, 3});
                        },
                        {2, 1, 0},
                        {2, 1, 3}},
        PlaceChangeCase{"PartCarriedByTheArmTurned",
                        false,
                        [](SceneObject& arm, SceneObject&) {
                          arm.transform().SetLocalRotation(engine::AngleAxis(90.0f, {0, 1, 0}));
                        },
                        {2, 1, 0},
                        {0, 1, -2}},
        PlaceChangeCase{"TriggerCarriedByTheArmTurned",
                        true,
                        [](SceneObject& arm, SceneObject&) {
                          arm.transform().SetLocalRotation(engine::AngleAxis(90.0f, {0, 1, 0}));
                        },
                        {2, 1, 0},
                        {0, 1, -2}},
        PlaceChangeCase{"TriggerCentreMoved",
                        true,
                        [](SceneObject&, SceneObject& part) {
                          part.GetComponent<engine::BoxCollider>()->SetCenter({0, 0, 3});
                        },
                        {2, 1, 0},
                        {2, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
