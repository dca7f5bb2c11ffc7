// Turning the view by dragging: the fighter takes the yaw at once, the weapon pivot and the main
// camera under it follow yaw and clamped pitch smoothly, and the stored pitch is held to the
// same limit, so a drag back from past it moves the view at once.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "player/PlayerTestScene.h"

namespace {

using playertest::PlayerTestScene;

// Heading about world up (0 faces +Z, positive turns toward +X) and pitch (positive looks
// down) of a forward direction, in degrees.
float Heading(glm::vec3 f) {
  return glm::degrees(std::atan2(f.x, f.z));
}
float Pitch(glm::vec3 f) {
  return glm::degrees(std::asin(-f.y));
}

class PlayerControllerView : public ::testing::Test {
 protected:
  PlayerControllerView() { s.Step(); }
  // One frame with this drag, then enough still frames for the pivot to catch up.
  void Drag(glm::vec2 pixels) {
    s.drag->TouchDist = pixels;
    s.Step();
    s.drag->TouchDist = {0.0f, 0.0f};
    s.Run(3.0);
  }
  PlayerTestScene s;
};

TEST_F(PlayerControllerView, DraggingRightTurnsTheFighterRightAtOnce) {
  s.drag->TouchDist = {150.0f, 0.0f};  // 0.2 degrees a pixel
  s.Step();
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleX, 30.0f);
  EXPECT_NEAR(Heading(s.fighter->transform().forward()), 30.0f, 0.01f);
  s.drag->TouchDist = {0.0f, 0.0f};
  s.Run(3.0);
  EXPECT_NEAR(Heading(s.Hold().forward()), 30.0f, 0.05f);
}

TEST_F(PlayerControllerView, WeaponPivotTiltsTowardTheViewOverSeveralFrames) {
  s.drag->TouchDist = {0.0f, -100.0f};  // 20 degrees down
  s.Step();
  s.drag->TouchDist = {0.0f, 0.0f};
  // A frame closes 5 x 1/60 of the gap: about 1.7 degrees.
  EXPECT_NEAR(Pitch(s.Hold().forward()), 20.0f * 5.0f / 60.0f, 0.1f);
  s.Run(0.2);
  const float partway = Pitch(s.Hold().forward());
  EXPECT_GT(partway, 5.0f);
  EXPECT_LT(partway, 18.0f);
  s.Run(3.0);
  EXPECT_NEAR(Pitch(s.Hold().forward()), 20.0f, 0.05f);
}

TEST_F(PlayerControllerView, MainCameraLooksWhereTheWeaponPivotPoints) {
  Drag({-100.0f, -60.0f});  // left and down
  engine::Camera* view = engine::Camera::main();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject().name(), "Main Camera");
  EXPECT_NEAR(Heading(view->transform().forward()), -20.0f, 0.05f);
  EXPECT_NEAR(Pitch(view->transform().forward()), 12.0f, 0.05f) << "dragging down looks down";
  EXPECT_NEAR(Pitch(s.fighter->transform().forward()), 0.0f, 0.01f) << "the body stays level";
}

TEST_F(PlayerControllerView, PitchStopsAtTheLimitAndTheFirstDragBackMovesTheView) {
  // Dragging down by 300 pixels asks for 60 degrees down; 49.5 is the most the view shows, and
  // the stored pitch keeps no more than that.
  Drag({0.0f, -300.0f});
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleY, 49.5f);
  EXPECT_NEAR(Pitch(s.Hold().forward()), 49.5f, 0.05f);
  Drag({0.0f, 25.0f});  // 5 degrees back up: the view follows at once
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleY, 44.5f);
  EXPECT_NEAR(Pitch(s.Hold().forward()), 44.5f, 0.05f);
  Drag({0.0f, 600.0f});  // far up: held at -49.5
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleY, -49.5f);
  EXPECT_NEAR(Pitch(s.Hold().forward()), -49.5f, 0.05f);
  Drag({0.0f, -10.0f});  // and the first drag down answers
  EXPECT_NEAR(Pitch(s.Hold().forward()), -47.5f, 0.05f);
}

TEST_F(PlayerControllerView, YawAccumulatesWithoutWrapping) {
  for (int i = 0; i < 4; ++i) Drag({600.0f, 0.0f});
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleX, 480.0f);
  EXPECT_NEAR(Heading(s.fighter->transform().forward()), 120.0f, 0.01f);
  EXPECT_NEAR(Heading(s.Hold().forward()), 120.0f, 0.05f);
}

TEST_F(PlayerControllerView, ScreenSpeedScalesTheTurn) {
  s.fighter->moveScreenSpeed = 0.5f;
  Drag({20.0f, -10.0f});
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleX, 10.0f);
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleY, 5.0f);
}

struct PitchCase {
  float accumulated;  // degrees, positive looks down
  float shown;
};

class PlayerControllerPitchClamp : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PlayerControllerPitchClamp, ViewShowsTheAccumulatedPitchWithinTheLimit) {
  const PitchCase& c = GetParam();
  EXPECT_FLOAT_EQ(PlayerController::AppliedPitch(c.accumulated), c.shown);
  PlayerTestScene s;
  s.Step();
  s.fighter->cameraAngleY = c.accumulated;
  s.Run(3.0);
  EXPECT_NEAR(Pitch(s.Hold().forward()), c.shown, 0.05f);
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleY, c.shown) << "the stored pitch is held to the limit";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerControllerPitchClamp,
                         ::testing::Values(PitchCase{0.0f, 0.0f}, PitchCase{30.0f, 30.0f},
                                           PitchCase{49.5f, 49.5f}, PitchCase{49.6f, 49.5f},
                                           PitchCase{1000.0f, 49.5f}, PitchCase{-12.0f, -12.0f},
                                           PitchCase{-49.5f, -49.5f}, PitchCase{-50.0f, -49.5f},
                                           PitchCase{-1000.0f, -49.5f}));

}  // namespace
