// The fighter's poses as they are drawn: the run keeps its stride when the fighter opens fire
// or flinches on the run, and the death pose lies the body down within its clip, arms thrown out.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "content/characters/CharacterAnimations.h"
#include "content/characters/PoseRig.h"
#include "platform/animation/Animator.h"
#include "player/PlayerTestScene.h"

namespace {

using playertest::PlayerTestScene;

// Degrees the running leg turns in one frame at most at the stride's pace: a 42-degree swing
// either way, once back and forth a stride.
const float kLegPerFrame = 42.0f * 6.2832f * playertest::kFrame / content::kFighterRunStrideSeconds;

class FighterPose : public ::testing::Test {
 protected:
  FighterPose() {
    s.Step();
    pose = s.Find("Body").GetComponent<content::PoseRig>();
    s.joystick->Hold({0.0f, 1.0f});
    s.Run(1.0);
  }
  // The largest turn of the left leg from one frame to the next over some seconds of play.
  float LargestLegStep(double seconds) {
    float largest = 0.0f;
    float before = pose->Current().legL;
    for (double t = 0.0; t < seconds; t += playertest::kFrame) {
      s.Step();
      const float now = pose->Current().legL;
      largest = std::max(largest, std::abs(now - before));
      before = now;
    }
    return largest;
  }
  PlayerTestScene s;
  content::PoseRig* pose = nullptr;
};

TEST_F(FighterPose, ShootingOnTheRunKeepsTheStride) {
  ASSERT_TRUE(s.fighter->animator->IsInState("Run_FWD"));
  s.HoldShootByHand();
  s.fighter->animator->SetBool("Shoot", true);
  // Neither a jump at the first shot nor the legs pedalling at the pace of the shots.
  EXPECT_LT(LargestLegStep(2.0 * content::kFighterRunStrideSeconds), 1.5f * kLegPerFrame);
  EXPECT_TRUE(s.fighter->animator->IsInState("Shoot"));
}

TEST_F(FighterPose, FlinchOnTheRunKeepsTheStride) {
  s.fighter->GetDame(5);
  EXPECT_LT(LargestLegStep(content::kFlinchSeconds), 1.5f * kLegPerFrame);
}

TEST_F(FighterPose, DeathLaysTheBodyOnItsBackWithinTheClip) {
  s.fighter->GetDame(s.fighter->healthPlayer);
  s.Step();
  s.Run(0.1 + content::kFighterDeathSeconds + 0.05);  // the fade in, then the fall
  EXPECT_LT(pose->Current().bodyPitch, -80.0f);
  // Fallen, the arms are thrown out and no longer hold the gun forward.
  EXPECT_GT(pose->Current().armSpreadL, 60.0f);
  EXPECT_GT(pose->Current().armL, -60.0f);
}

}  // namespace
