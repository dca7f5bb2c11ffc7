// The movement joystick's ring: centred under the first touch, following a finger dragged past
// the threshold, hidden on release; the input stays the base joystick's.
#include "player/DynamicJoystick.h"

#include <gtest/gtest.h>

#include "player/TouchTestScene.h"

namespace {

using touchtest::kJoystickCentre;
using touchtest::kRadius;
using touchtest::TouchTestScene;

// Allowed distance between ring and finger, in the screen units of the touches.
constexpr float kTolerance = 1e-3f;
constexpr int kTutorialDone = 3;  // the stored progress: the hooks stay quiet

TEST(DynamicJoystick, FirstTouchCentresTheRingUnderTheFinger) {
  TouchTestScene s(kTutorialDone);
  s.Step();
  EXPECT_FALSE(s.Shown(s.ring->gameObject())) << "hidden until touched";
  // Well away from the area's centre, so a ring left at its resting place would fail the check.
  const glm::vec2 touch = kJoystickCentre + glm::vec2(-170.0f, 90.0f);
  s.input->TouchDown(0, touch);
  s.Step();
  EXPECT_TRUE(s.Shown(s.ring->gameObject()));
  EXPECT_NEAR(glm::distance(s.RingCentre(), touch), 0.0f, kTolerance);
  EXPECT_EQ(s.joystick->Direction(), glm::vec2(0.0f)) << "the first touch is the centre";
  // Half a radius is inside the threshold, so the finger's offset from the fixed ring is read
  // directly as 0.5.
  s.input->TouchMove(0, touch + glm::vec2(0.0f, 0.5f * kRadius));
  s.Step();
  EXPECT_NEAR(s.joystick->Vertical(), 0.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(s.RingCentre(), touch), 0.0f, kTolerance) << "inside: the ring stays";
}

// The ring moves by the drag's length less the threshold, along the drag. A drag of (-1.8, 2.4) is
// 3 radii long, so with threshold 1 the ring moves 2 radii along (-0.6, 0.8), to (-1.2, 1.6). The
// input is limited to length 1, even when a threshold of 2 leaves the finger two radii out.
struct FollowCase {
  const char* name;
  float threshold;
  bool viaProperty;     // written through MoveThreshold instead of the scene's field
  glm::vec2 drag;       // radii from the first touch
  glm::vec2 ringMoves;  // radii
  glm::vec2 input;
};

void PrintTo(const FollowCase& c, std::ostream* os) {
  *os << c.name;
}

class DynamicJoystickFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(DynamicJoystickFollow, RingFollowsUntilTheFingerIsThresholdRadiiAway) {
  const FollowCase& c = GetParam();
  TouchTestScene s(kTutorialDone);
  // A negative threshold can arrive by either route: set through the property or written straight
  // into the field as a scene would. Both must read back as the absolute value after the first
  // frame.
  if (c.viaProperty)
    s.joystick->MoveThreshold(c.threshold);
  else
    s.joystick->moveThreshold = c.threshold;
  s.Step();
  EXPECT_FLOAT_EQ(s.joystick->MoveThreshold(), std::abs(c.threshold));
  const glm::vec2 touch = kJoystickCentre;
  s.input->TouchDown(0, touch);
  s.Step();
  s.input->TouchMove(0, touch + c.drag * kRadius);
  s.Step();
  // Measured in radii, so the cases do not depend on the ring's size on screen.
  const glm::vec2 moved = (s.RingCentre() - touch) / kRadius;
  EXPECT_NEAR(moved.x, c.ringMoves.x, 1e-4f);
  EXPECT_NEAR(moved.y, c.ringMoves.y, 1e-4f);
  EXPECT_NEAR(s.joystick->Horizontal(), c.input.x, 1e-4f);
  EXPECT_NEAR(s.joystick->Vertical(), c.input.y, 1e-4f);
}

// The last argument names each case after its own name field. GoogleTest accepts only letters,
// digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicJoystickFollow,
    ::testing::Values(
        FollowCase{"ThreeRadiiWithThresholdOneMovesTwo", 1.0f, false, {3, 0}, {2, 0}, {1, 0}},
        FollowCase{
            "DiagonalKeepsItsDirection", 1.0f, false, {-1.8f, 2.4f}, {-1.2f, 1.6f}, {-0.6f, 0.8f}},
        FollowCase{"InsideTheThresholdTheRingStays", 1.0f, false, {0, -0.8f}, {0, 0}, {0, -0.8f}},
        FollowCase{"ThresholdTwoLeavesTheFingerTwoRadiiOut", 2.0f, false, {3, 0}, {1, 0}, {1, 0}},
        FollowCase{"NegativeFieldActsAsItsAbsoluteValue", -1.0f, false, {3, 0}, {2, 0}, {1, 0}},
        FollowCase{
            "NegativePropertyWriteStoresItsAbsoluteValue", -2.0f, true, {0, 3}, {0, 1}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DynamicJoystick, ReleaseHidesTheRingAndZeroesTheInputAndTheNextTouchRecentres) {
  TouchTestScene s(kTutorialDone);
  s.Step();
  s.input->TouchDown(0, kJoystickCentre);
  s.Step();
  s.input->TouchMove(0, kJoystickCentre + glm::vec2(0.0f, 0.7f * kRadius));
  s.Step();
  // Makes sure there was input to clear; otherwise the zero after the release would prove nothing.
  ASSERT_GT(s.joystick->Vertical(), 0.5f);
  s.input->TouchUp(0, kJoystickCentre + glm::vec2(0.0f, 0.7f * kRadius));
  s.Step();
  EXPECT_FALSE(s.Shown(s.ring->gameObject()));
  EXPECT_EQ(s.joystick->Direction(), glm::vec2(0.0f));

  // A different finger at a different place: the ring must jump there, and the earlier drag must
  // leave no input behind.
  const glm::vec2 again = kJoystickCentre + glm::vec2(150.0f, -150.0f);
  s.input->TouchDown(1, again);
  s.Step();
  EXPECT_NEAR(glm::distance(s.RingCentre(), again), 0.0f, kTolerance);
  EXPECT_EQ(s.joystick->Direction(), glm::vec2(0.0f));
}

}  // namespace
