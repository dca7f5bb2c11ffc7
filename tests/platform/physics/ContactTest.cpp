// Collision and trigger reports: once per pair, on both sides, to the right objects, and safe
// against callbacks that deactivate things.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

class PhysicsContacts : public PhysicsScene {};

// Moves its object along +X by a fixed amount each frame, as a transform-driven bullet does.
class Slide : public engine::Behaviour {
 public:
  explicit Slide(float unitsPerSecond) : speed_(unitsPerSecond) {}

 protected:
  void Update() override {
    transform().Translate({speed_ * engine::Engine::Current()->deltaTime(), 0, 0});
  }

 private:
  float speed_;
};

TEST_F(PhysicsContacts, RestingBoxReportsOneCollisionEnterOnEachSide) {
  SceneObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  SceneObject& crate = Box("crate", {0, 1, 0}, {1, 1, 1});
  Body(crate);
  Listen(floor);
  ContactLog& crateLog = Listen(crate);

  Steps(150);  // falls for about 0.3 s, then rests for the rest of three seconds
  EXPECT_EQ(Take(), (Log{"floor enter:crate", "crate enter:floor"}));
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

  const engine::Collision& hit = crateLog.last;
  ASSERT_GE(hit.contactCount(), 1);
  EXPECT_EQ(hit.collider, floor.GetComponent<engine::Collider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the floor toward the crate
  EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.02f);   // on the floor's surface
  EXPECT_GT(hit.relativeVelocity.y, 2.0f);               // the floor came up at it
}

TEST_F(PhysicsContacts, TriggerReportsEnterAndExitOncePerPairOnBothSides) {
  SceneObject& volume = Box("volume", {3, 0, 0}, {2, 2, 2});
  volume.GetComponent<engine::Collider>()->SetTrigger(true);
  SceneObject& visitor = Sphere("visitor", {0, 0, 0}, 0.25f);
  Body(visitor, true);
  visitor.AddComponent<Slide>(2.0f);
  Listen(volume);
  Listen(visitor);

  Steps(200, 1.0f / 60);  // 3.3 s at 2 units a second: in at about 0.9 s, out at about 2.1 s
  EXPECT_EQ(Take(), (Log{"volume trigger-enter:visitor", "visitor trigger-enter:volume",
                         "volume trigger-exit:visitor", "visitor trigger-exit:volume"}));
}

struct LeaveCase {
  const char* name;
  bool deactivateVolume;  // else the visitor
};

class PhysicsTriggerLeave : public PhysicsScene, public ::testing::WithParamInterface<LeaveCase> {};

// As in the familiar engines: no exit for an object switched off inside, and a fresh enter when it
// comes back still inside; the pair is forgotten, not paused.
TEST_P(PhysicsTriggerLeave, DeactivatingInsideSendsNoExitAndReactivatingSendsAFreshEnter) {
  SceneObject& volume = Box("volume", {0, 0, 0}, {4, 4, 4});
  volume.GetComponent<engine::Collider>()->SetTrigger(true);
  SceneObject& visitor = Sphere("visitor", {0, 0, 0}, 0.5f);
  Body(visitor, false, false);
  Listen(volume);
  Listen(visitor);
  Steps(5);
  const Log enter{"volume trigger-enter:visitor", "visitor trigger-enter:volume"};
  ASSERT_EQ(Take(), enter);

  SceneObject& leaving = GetParam().deactivateVolume ? volume : visitor;
  leaving.SetActive(false);
  Steps(20);
  EXPECT_EQ(Take(), Log{});
  leaving.SetActive(true);
  Steps(20);
  Log again = Take();
  std::sort(again.begin(), again.end(), std::greater<>());  // the newcomer may speak first
  EXPECT_EQ(again, enter);
}

INSTANTIATE_TEST_SUITE_P(Sides, PhysicsTriggerLeave,
                         ::testing::Values(LeaveCase{"Visitor", false}, LeaveCase{"Volume", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sends its object back to a pool on its first contact and straight out again, as a gun firing
// the next shot from the same callback would.
class Recycle : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision&) override {
    ++hits;
    gameObject().SetActive(false);
    if (reuse) gameObject().SetActive(true);
  }
  bool reuse = false;
  int hits = 0;
};

TEST_F(PhysicsContacts, CallbackThatPoolsItsBulletStopsTheRestOfThatBulletsCalls) {
  for (bool reuse : {false, true}) {
    // The bullet first: its side hears the contact first, and the wall's side after it.
    const float z = reuse ? 20.0f : 0.0f;
    SceneObject& bullet = Sphere("bullet", {-0.1f, 0, z}, 0.2f);
    Body(bullet, true);
    SceneObject& wall = Box(reuse ? "wall2" : "wall", {0, 0, z}, {2, 2, 0.2f});
    Recycle& recycle = bullet.AddComponent<Recycle>();
    recycle.reuse = reuse;
    Listen(bullet);  // after Recycle: must not hear a contact its object no longer has
    Listen(wall);
    Steps(1);
    EXPECT_EQ(recycle.hits, 1);
    EXPECT_EQ(Take(), Log{wall.name() + " enter:bullet"}) << (reuse ? "reused" : "pooled");
    bullet.SetActive(false);
  }
}

TEST_F(PhysicsContacts, ColliderOnAChildMovesWithTheBodyAboveAndReportsToBoth) {
  SceneObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  SceneObject& monster = Object("monster", {0, 3, 0});
  engine::Rigidbody& body = Body(monster);
  body.SetFreezeRotation(true);
  SceneObject& feet = monster.CreateChild("feet");
  feet.transform().SetLocalPosition({0, -1, 0});
  feet.AddComponent<engine::BoxCollider>().SetSize({1, 0.5f, 1});
  Listen(floor);
  Listen(monster);
  Listen(feet);

  EXPECT_EQ(feet.GetComponent<engine::Collider>()->attachedRigidbody(), &body);
  Steps(150);
  // Resting on the child's box: the box's bottom on the floor, the body a metre above it.
  EXPECT_NEAR(monster.transform().position().y, 1.25f, 0.02f);
  EXPECT_EQ(Take(), (Log{"floor enter:feet", "feet enter:floor", "monster enter:floor"}));
}

TEST_F(PhysicsContacts, SightVolumeOnAChildRidesWithItsBody) {
  SceneObject& fighter = Capsule("fighter", {6, 0, 0}, 0.3f, 1.8f);
  SceneObject& monster = Capsule("monster", {0, 0, 0}, 0.3f, 1.8f);
  engine::Rigidbody& body = Body(monster, false, false);
  body.SetFreezeRotation(true);
  SceneObject& sight = monster.CreateChild("sight");
  sight.AddComponent<engine::SphereCollider>().SetRadius(2.0f);
  sight.GetComponent<engine::Collider>()->SetTrigger(true);
  sight.SetLayer(3);
  Listen(fighter);
  Listen(monster);

  body.SetVelocity({5, 0, 0});
  Steps(50);  // a second: the volume reaches the fighter once the monster passes x = 3.7
  EXPECT_EQ(Take(), (Log{"fighter trigger-enter:sight", "monster trigger-enter:fighter"}));
  EXPECT_NEAR(monster.transform().position().x, 5.0f, 0.05f);
}

TEST_F(PhysicsContacts, IgnoredLayersPassThroughEachOtherAndReportNothing) {
  engine::Physics::IgnoreLayerCollision(8, 9);
  SceneObject& floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10}, 9);
  SceneObject& ghost = Box("ghost", {0, 1, 0}, {1, 1, 1}, 8);
  SceneObject& crate = Box("crate", {3, 1, 0}, {1, 1, 1});
  Body(ghost);
  Body(crate);
  Listen(floor);
  Steps(100);
  EXPECT_EQ(Take(), Log{"floor enter:crate"});
  EXPECT_LT(ghost.transform().position().y, -5.0f);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
}

// The broadphase keeps a pair whose boxes, stretched ahead of their motion, still overlap; the
// contact itself must end as soon as the shapes part, so touching again is a fresh enter.
TEST_F(PhysicsContacts, ContactEndsOnceTheShapesPartSoTouchingAgainEntersAgain) {
  Box("wall", {1.5f, 1, 0}, {1, 2, 2});                            // its face at x = 1
  SceneObject& pusher = Box("pusher", {0.505f, 1, 0}, {1, 1, 1});  // into it by a hair
  engine::Rigidbody& body = Body(pusher, true, false);
  Listen(pusher);
  Steps(2);
  EXPECT_EQ(Take(), Log{"pusher enter:wall"});

  for (float x : {0.45f, 0.3f, 0.505f}) {  // a little way back, then back into the wall
    body.MovePosition({x, 1, 0});
    Steps(1);
  }
  EXPECT_EQ(Take(), Log{"pusher enter:wall"});
}

}  // namespace
}  // namespace physics_test
