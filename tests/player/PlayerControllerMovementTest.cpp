// The human fighter's first frame and its movement: the body's velocity from the joystick or
// the keyboard axes, turned by the camera yaw, gravity left alone, and an upright body.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "player/PlayerTestScene.h"

namespace {

using playertest::PlayerTestScene;

// Checks the fighter's first frame and how input becomes motion. Each test builds its own
// PlayerTestScene, sets the joystick, a key or the yaw, runs the world and then reads the velocity
// that the physics body ended up with. The first frame moves the fighter to a spawn point, so a
// test that places it elsewhere must step once before doing so. Horizontal speeds are compared
// within this tolerance, while height and vertical speed are given more room.
constexpr float kTolerance = 1e-3f;

// Angle in degrees between the body's up axis and world up: 0 when upright, 90 when lying on its
// side. The clamp matters because rounding can push the dot product slightly past 1, where acos
// returns NaN and the comparison would fail for an upright body.
float Tilt(const engine::Transform& t) {
  return glm::degrees(std::acos(std::clamp(glm::dot(t.up(), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
}

TEST(PlayerControllerStart, StandsOnASpawnPointAtFullHealthShownOnTheDisplay) {
  PlayerTestScene s;
  // Raised before the first frame, which is what copies the maximum into the health: it reads 100
  // until the step and 140 after it.
  s.fighter->healthPlayerMax = 140;
  EXPECT_EQ(s.fighter->healthPlayer, 100) << "the base's creation step does not run";
  EXPECT_EQ(PlayerController::ins.get(), s.fighter);
  s.Step();
  const glm::vec3 at = s.fighter->transform().position();
  const bool onA = glm::distance(at, s.kSpawnA) < 0.05f;
  const bool onB = glm::distance(at, s.kSpawnB) < 0.05f;
  EXPECT_TRUE(onA || onB) << at.x << " " << at.y << " " << at.z;
  EXPECT_EQ(s.fighter->healthPlayer, 140);
  EXPECT_FLOAT_EQ(s.fighter->firstSpeed, s.fighter->speed);
  EXPECT_EQ(s.healthText->text(), "140");
}

TEST(PlayerControllerStart, BodyIsOnALayerTheAimRayIgnores) {
  PlayerTestScene s;
  // The weapons' aim ray tests every layer but 2 and 3.
  const int aimMask = -13;
  for (const char* part : {"Player", "Body", "WeaponHold", "Main Camera"}) {
    // The root is taken straight from the fighter; the other parts are looked up by name beneath
    // it.
    engine::SceneObject& o = std::string(part) == "Player" ? s.fighter->gameObject() : s.Find(part);
    // -13 has every bit set except 2 and 3, so the shifted bit is 0 for those two layers alone;
    // layer 0, for instance, gives 1 and fails.
    EXPECT_EQ((aimMask >> o.layer()) & 1, 0) << part;
  }
  EXPECT_TRUE(s.fighter->gameObject().CompareTag("Player"));
}

// One input and the velocity it should give, as a multiple of the fighter's speed. Input x is
// right and y is forward. The direction is not always of unit length: at half throttle (-0.5,
// -0.5) stays (-0.5, 0, -0.5), which at speed 3 is -1.5 along each axis.
struct MoveCase {
  const char* name;
  glm::vec2 input;
  float yaw;  // degrees of accumulated camera yaw
  glm::vec3 direction;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class PlayerControllerMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PlayerControllerMove, JoystickDrivesTheBodyAlongTheCameraYaw) {
  const MoveCase& c = GetParam();
  PlayerTestScene s;
  s.Run(0.5);  // settled on the floor
  // Positive yaw turns toward +X, so forward input becomes (sin yaw, 0, cos yaw): at 90 degrees
  // that is (1, 0, 0).
  s.fighter->cameraAngleX = c.yaw;
  s.joystick->Hold(c.input);
  s.Run(0.5);
  const glm::vec3 v = s.fighter->rb->velocity();
  const glm::vec3 expected = c.direction * s.fighter->speed;
  EXPECT_NEAR(v.x, expected.x, kTolerance);
  EXPECT_NEAR(v.z, expected.z, kTolerance);
  EXPECT_NEAR(v.y, 0.0f, 0.05f) << "standing on the floor";
  EXPECT_TRUE(s.fighter->isRun);
  EXPECT_TRUE(s.fighter->animator->GetBool("Run_FWD"));
  EXPECT_LT(Tilt(s.fighter->transform()), 0.01f);
}

// Sine and cosine of 45 degrees, which is what a yaw of 405 leaves after one full circle.
const float kHalf = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerControllerMove,
    ::testing::Values(MoveCase{"Forward", {0, 1}, 0, {0, 0, 1}},
                      MoveCase{"Right", {1, 0}, 0, {1, 0, 0}},
                      MoveCase{"BackLeftAtHalfThrottle", {-0.5f, -0.5f}, 0, {-0.5f, 0, -0.5f}},
                      MoveCase{"ForwardAfterTurningRight", {0, 1}, 90, {1, 0, 0}},
                      MoveCase{
                          "ForwardAfterTurningPastAFullCircle", {0, 1}, 405, {kHalf, 0, kHalf}},
                      MoveCase{"RightAfterTurningLeft", {1, 0}, -90, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerControllerMovement, ReleasingTheJoystickStopsTheFighterOnTheNextStep) {
  PlayerTestScene s;
  s.joystick->Hold({0.0f, 1.0f});
  s.Run(0.5);
  // Makes sure the fighter was running, so that the false flag below is a real change.
  ASSERT_TRUE(s.fighter->isRun);
  s.joystick->Hold({0.0f, 0.0f});
  s.Step(2);  // at least one physics step
  EXPECT_NEAR(glm::length(s.fighter->rb->velocity()), 0.0f, 0.05f);
  EXPECT_FALSE(s.fighter->isRun);
  EXPECT_FALSE(s.fighter->animator->GetBool("Run_FWD"));
}

TEST(PlayerControllerMovement, RunningIntoAWallStopsAtItWithoutTippingOver) {
  PlayerTestScene s;
  s.Step();
  s.fighter->transform().SetPosition({0.0f, 0.0f, 6.0f});
  s.joystick->Hold({0.3f, 1.0f});  // into the wall at a slant, so it also scrapes along it
  s.Run(3.0);
  const engine::Transform& t = s.fighter->transform();
  // The wall's near face is at z = 9.5 and the capsule's radius 0.35.
  EXPECT_LT(t.position().z, 9.5f - 0.3f);
  // The capsule's centre should rest near 9.5 - 0.35 = 9.15. This lower bound proves that it
  // reached the wall at all.
  EXPECT_GT(t.position().z, 9.0f);
  // Covering the 3.15 units to the wall at this slant moves it only about 0.3 x 3.15 = 0.95
  // sideways, so passing 1 requires sliding after contact.
  EXPECT_GT(t.position().x, 1.0f) << "slides along the wall instead of sticking to it";
  EXPECT_NEAR(t.position().y, 0.0f, 0.05f);
  EXPECT_LT(Tilt(t), 0.01f);
  EXPECT_NEAR(glm::length(s.fighter->rb->angularVelocity()), 0.0f, 1e-4f);
}

TEST(PlayerControllerMovement, KeyboardAxesReplaceTheJoystickWhenMovingByKey) {
  PlayerTestScene s;
  s.fighter->isMoveByKey = true;
  s.Run(0.3);
  s.joystick->Hold({1.0f, 0.0f});  // ignored
  s.input->PressKey(engine::KeyCode::W);
  s.Run(1.0);  // the axis has ramped up to full
  const glm::vec3 v = s.fighter->rb->velocity();
  // The joystick is held fully right, so any sideways speed would mean it was still being read.
  EXPECT_NEAR(v.x, 0.0f, kTolerance);
  EXPECT_NEAR(v.z, s.fighter->speed, kTolerance);
  // The drag area still turns the view.
  s.drag->TouchDist = {50.0f, 0.0f};
  // 50 pixels at 0.2 degrees each add 10 degrees of yaw.
  s.Step();
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleX, 10.0f);
}

TEST(PlayerControllerMovement, FallingFastCountsAsRunningWithoutInput) {
  PlayerTestScene s;
  s.Step();
  s.fighter->transform().SetPosition({0.0f, 20.0f, 0.0f});
  s.Run(0.3);  // about 3 units per second downward by now
  const glm::vec3 v = s.fighter->rb->velocity();
  // Movement code that overwrote the vertical speed with zero would never let the fall get this
  // fast.
  EXPECT_LT(v.y, -1.0f) << "gravity is left to the physics";
  EXPECT_NEAR(v.x, 0.0f, kTolerance);
  EXPECT_NEAR(v.z, 0.0f, kTolerance);
  // The flag follows the body's actual velocity, vertical part included, and not the input.
  EXPECT_TRUE(s.fighter->isRun);
  EXPECT_TRUE(s.fighter->animator->GetBool("Run_FWD"));
}

TEST(PlayerControllerMovement, SpeedBuffMakesTheFighterFaster) {
  PlayerTestScene s;
  // Applied before the first frame, so the buff must also survive the fighter's start: 3 + 1.5 =
  // 4.5.
  s.fighter->AddSpeed(1.5f);
  s.joystick->Hold({0.0f, 1.0f});
  s.Run(0.5);
  EXPECT_NEAR(s.fighter->rb->velocity().z, 4.5f, kTolerance);
}

}  // namespace
