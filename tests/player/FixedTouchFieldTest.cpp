// The camera drag area: each frame's movement of the pointer that pressed it, zero at rest and
// once released, taken from the touch with the pointer's identifier or else the mouse.
#include "player/FixedTouchField.h"

#include <gtest/gtest.h>

#include "player/TouchTestScene.h"

namespace {

using touchtest::kDragCentre;
using touchtest::kJoystickCentre;
using touchtest::TouchTestScene;

constexpr int kTutorialDone = 3;
constexpr int kMouse = -1;

TEST(FixedTouchField, TouchDistIsTheMoveSinceThePreviousFrameAndZeroAtRestAndAfterRelease) {
  TouchTestScene s(kTutorialDone);
  s.Step();
  s.input->TouchDown(0, kDragCentre);
  s.Step();
  EXPECT_TRUE(s.drag->Pressed);
  EXPECT_EQ(s.drag->TouchDist, glm::vec2(0.0f));
  s.input->TouchMove(0, kDragCentre + glm::vec2(30.0f, -10.0f));
  s.Step();
  EXPECT_EQ(s.drag->TouchDist, glm::vec2(30.0f, -10.0f));
  s.input->TouchMove(0, kDragCentre + glm::vec2(50.0f, -10.0f));
  s.Step();
  EXPECT_EQ(s.drag->TouchDist, glm::vec2(20.0f, 0.0f)) << "since the previous frame, not the press";
  s.Step();
  EXPECT_EQ(s.drag->TouchDist, glm::vec2(0.0f)) << "a resting finger";
  s.input->TouchMove(0, kDragCentre + glm::vec2(90.0f, 40.0f));
  s.input->TouchUp(0, kDragCentre + glm::vec2(90.0f, 40.0f));
  s.Step();
  EXPECT_FALSE(s.drag->Pressed);
  EXPECT_EQ(s.drag->TouchDist, glm::vec2(0.0f));
}

struct PointerCase {
  const char* name;
  int pressedBy;       // the touch's identifier, or kMouse
  bool joystickHeld;   // finger 0 holds the joystick first
  bool joystickLifts;  // and lets go once the drag area is pressed
  glm::vec2 expected;  // the finger moves (30, -10), the mouse (7, 4)
};

void PrintTo(const PointerCase& c, std::ostream* os) {
  *os << c.name;
}

class FixedTouchFieldPointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(FixedTouchFieldPointer, FollowsTheTouchWithTheIdentifierElseTheMouse) {
  const PointerCase& c = GetParam();
  const glm::vec2 fingerMove{30.0f, -10.0f};
  const glm::vec2 mouseMove{7.0f, 4.0f};
  TouchTestScene s(kTutorialDone);
  s.input->MoveMouse(kDragCentre);
  s.Step();
  if (c.joystickHeld) {
    s.input->TouchDown(0, kJoystickCentre);
    s.Step();
  }
  if (c.pressedBy == kMouse)
    s.input->SetMouseButton(0, true);
  else
    s.input->TouchDown(c.pressedBy, kDragCentre);
  s.Step();
  ASSERT_TRUE(s.drag->Pressed);
  EXPECT_EQ(s.drag->PointerId, c.pressedBy);
  if (c.joystickLifts) {
    s.input->TouchUp(0, kJoystickCentre);
    s.Step();
  }
  if (c.pressedBy != kMouse) s.input->TouchMove(c.pressedBy, kDragCentre + fingerMove);
  s.input->MoveMouse(kDragCentre + mouseMove);
  s.Step();
  EXPECT_EQ(s.drag->TouchDist, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedTouchFieldPointer,
    ::testing::Values(
        PointerCase{"OnlyTouchFollowsItself", 0, false, false, {30.0f, -10.0f}},
        PointerCase{"SecondFingerBesideTheJoystickFollowsItself", 1, true, false, {30.0f, -10.0f}},
        // The list has one touch, identifier 1: an index would miss it.
        PointerCase{"SecondFingerAloneFollowsItself", 1, false, false, {30.0f, -10.0f}},
        PointerCase{
            "SecondFingerKeepsFollowingOnceTheJoystickLetsGo", 1, true, true, {30.0f, -10.0f}},
        PointerCase{"MouseFollowsTheMouse", kMouse, false, false, {7.0f, 4.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
