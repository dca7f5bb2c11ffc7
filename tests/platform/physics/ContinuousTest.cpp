// Fast small bodies never pass through a monster-sized capsule between two steps, whatever the
// frame rate: bullets at 30 units a second cover 0.6 units a step and up to 3 units a frame.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float kBulletSpeed = 30.0f;   // units per second
constexpr float kBulletRadius = 0.05f;  // units
constexpr float kMonsterRadius = 0.3f;  // units
constexpr float kFlightTime = 0.6f;     // seconds: well past the capsule

// Flies its object along +X in Update, by speed × frame time, as the game's bullets fly.
class Fly : public engine::Behaviour {
 protected:
  void Update() override {
    transform().Translate({kBulletSpeed * engine::Engine::Current()->deltaTime(), 0, 0});
  }
};

struct TunnelCase {
  float frameTime;
  bool triggerCapsule;
  bool kinematicBullet;  // moved by its Transform; else a dynamic body with a velocity
};

std::string Name(const ::testing::TestParamInfo<TunnelCase>& info) {
  const TunnelCase& c = info.param;
  return std::to_string(int(1.0f / c.frameTime + 0.5f)) + "fps" +
         (c.triggerCapsule ? "Trigger" : "Solid") + (c.kinematicBullet ? "Kinematic" : "Dynamic");
}

class PhysicsNoTunnelling : public PhysicsScene,
                            public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(PhysicsNoTunnelling, BulletMeetsTheCapsuleExactlyOnce) {
  const TunnelCase& c = GetParam();
  // Off the step grid on purpose: no step lands the bullet inside the capsule by luck.
  SceneObject& monster = Capsule("monster", {5.27f, 0, 0}, kMonsterRadius, 1.8f);
  monster.GetComponent<engine::Collider>()->SetTrigger(c.triggerCapsule);
  SceneObject& bullet = Sphere("bullet", {0, 0.2f, 0}, kBulletRadius);
  engine::Rigidbody& body = Body(bullet, c.kinematicBullet, false);
  body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  if (c.kinematicBullet)
    bullet.AddComponent<Fly>();
  else
    body.SetVelocity({kBulletSpeed, 0, 0});
  Listen(monster);
  Listen(bullet);

  Steps(int(kFlightTime / c.frameTime + 0.5f), c.frameTime);
  const std::string kind = c.triggerCapsule ? "trigger-enter:" : "enter:";
  const auto heard = Take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "monster " + kind + "bullet"), 1);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "bullet " + kind + "monster"), 1);
}

std::vector<TunnelCase> Cases() {
  std::vector<TunnelCase> out;
  for (float frameTime : {1.0f / 240, 1.0f / 144, 1.0f / 60, 1.0f / 30, 1.0f / 20, 1.0f / 10})
    for (bool trigger : {false, true})
      for (bool kinematic : {true, false}) out.push_back({frameTime, trigger, kinematic});
  return out;
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PhysicsNoTunnelling, ::testing::ValuesIn(Cases()), Name);

}  // namespace
}  // namespace physics_test
