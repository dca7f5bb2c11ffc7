// The joystick's input vector: offset from the ring's centre in ring radii, cut to length 1,
// zero in the dead zone and after release; and the steps a moving-ring joystick builds on.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestScene.h"

namespace {

using engine::Joystick;
using engine::RectTransform;
using uitest::UiTestScene;

// Ring of 200 canvas units (radius 100) centred in a 600-unit area at (400, 350).
constexpr float kRadius = 100.0f;
// The area reaches from (100, 50) to (700, 650), so touches well outside the ring can still start
// on the joystick.
const glm::vec2 kAreaCentre{400, 350};

// Builds area, ring and knob inside the given scene and keeps plain pointers to what the scene
// owns, so a Stick must not be used after its scene is gone.
struct Stick {
  explicit Stick(UiTestScene& ui) {
    RectTransform& area = ui.Place("joystick", kAreaCentre, {600, 600});
    area.gameObject().AddComponent<engine::Image>().color.w = 0.0f;  // invisible, still pressed
    RectTransform& ring = ui.Place("ring", {0, 0}, {2 * kRadius, 2 * kRadius}, &area.gameObject());
    // With both anchors at the parent's middle, position (0, 0) means the centre of the area.
    ring.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    // Placed off centre on purpose, so a test can see that Start moves the knob to the middle.
    RectTransform& knob = ui.Place("knob", {30, 30}, {80, 80}, &ring.gameObject());
    // The ring and knob are assigned right after this, before the first Step, because Start runs
    // in that Step and works on them.
    joystick = &area.gameObject().AddComponent<Joystick>();
    joystick->background = &ring;
    joystick->handle = &knob;
    handle = &knob;
  }
  Joystick* joystick;
  RectTransform* handle;
};

struct VectorCase {
  const char* name;
  glm::vec2 offset;  // from the ring's centre, in radii
  float deadZone;
  glm::vec2 expected;
};

void PrintTo(const VectorCase& c, std::ostream* os) {
  *os << c.name;
}

// The cut keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8). The dead zone is
// measured on the length, about 0.18 for (0.15, 0.1), and input beyond it is passed on as it is:
// 0.3 stays 0.3 with a zone of 0.2, not rescaled to start from zero.
const VectorCase kVectors[] = {
    {"CentreIsZero", {0, 0}, 0.0f, {0, 0}},
    {"HalfARadiusIsHalf", {0.5f, 0}, 0.0f, {0.5f, 0}},
    {"DiagonalInsideKeepsBothAxes", {0.3f, -0.4f}, 0.0f, {0.3f, -0.4f}},
    {"ThreeRadiiIsCutToLengthOne", {0, 3}, 0.0f, {0, 1}},
    {"FarDiagonalKeepsItsDirection", {3, 4}, 0.0f, {0.6f, 0.8f}},
    {"InsideTheDeadZoneIsZero", {0.15f, 0.1f}, 0.2f, {0, 0}},
    {"PastTheDeadZoneIsRaw", {0.3f, 0}, 0.2f, {0.3f, 0}},
};

// Two screen sizes: the input is in radii, so the screen's scale must cancel out.
class JoystickVectorTest : public ::testing::TestWithParam<std::tuple<VectorCase, glm::ivec2>> {};

TEST_P(JoystickVectorTest, InputIsTheOffsetInRadiiCutToLengthOne) {
  const auto& [c, screen] = GetParam();
  UiTestScene ui(screen);
  Stick stick(ui);
  stick.joystick->deadZone = c.deadZone;
  ui.Step();  // Start
  // The canvas scales with the window's height: at 720 the radius of 100 units is about 66.7
  // pixels, at 1080 it is 100.
  const float radiusPixels = kRadius * screen.y / 1080.0f;
  const glm::vec2 centre = stick.joystick->background->screenRect().center();
  // Pressing at the centre first gives zero input, so the values checked below come from the move.
  ui.input->TouchDown(0, centre);
  ui.Step();
  ui.input->TouchMove(0, centre + c.offset * radiusPixels);
  ui.Step();
  EXPECT_NEAR(stick.joystick->Horizontal(), c.expected.x, 1e-4f);
  EXPECT_NEAR(stick.joystick->Vertical(), c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickVectorTest,
                         ::testing::Combine(::testing::ValuesIn(kVectors),
                                            ::testing::Values(glm::ivec2(1920, 1080),
                                                              glm::ivec2(1280, 720))),
                         [](const auto& info) {
                           // The width tells the two runs of a vector apart, as in
                           // CentreIsZero_1920 and CentreIsZero_1280.
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::to_string(std::get<1>(info.param).x);
                         });

// No move follows the press: 50 of 100 units to the left must give -0.5 at once, and the knob
// follows by the same 50 units.
TEST(JoystickTest, PressAloneStartsTheInputAndMovesTheHandle) {
  UiTestScene ui;
  Stick stick(ui);
  ui.Step();
  EXPECT_EQ(stick.handle->anchoredPosition, glm::vec2(0.0f)) << "Start centres the handle";
  const glm::vec2 centre = stick.joystick->background->screenRect().center();
  ui.input->TouchDown(0, centre + glm::vec2(-50, 0));
  ui.Step();
  EXPECT_NEAR(stick.joystick->Horizontal(), -0.5f, 1e-4f);
  EXPECT_NEAR(stick.handle->anchoredPosition.x, -50.0f, 1e-3f);
}

TEST(JoystickTest, ReleaseZeroesTheInputAndCentresTheHandle) {
  UiTestScene ui;
  Stick stick(ui);
  // Scales only the knob's travel. The finger goes 300 units up, the input is cut to 1, and the
  // knob stops at 1 * 100 * 0.5 = 50.
  stick.joystick->handleRange = 0.5f;
  ui.Step();
  const glm::vec2 centre = stick.joystick->background->screenRect().center();
  ui.input->TouchDown(0, centre);
  ui.Step();
  ui.input->TouchMove(0, centre + glm::vec2(0, 300));
  ui.Step();
  EXPECT_NEAR(stick.handle->anchoredPosition.y, 50.0f, 1e-3f) << "half the radius at full input";
  ui.input->TouchUp(0, centre + glm::vec2(0, 300));
  ui.Step();
  EXPECT_EQ(stick.joystick->Direction(), glm::vec2(0.0f));
  EXPECT_EQ(stick.handle->anchoredPosition, glm::vec2(0.0f));
}

// The value is set before the first Step and read back after it, so the field itself is expected
// to change, not just its effect.
TEST(JoystickTest, NegativeSettingsActAsTheirAbsoluteValue) {
  UiTestScene ui;
  Stick stick(ui);
  stick.joystick->deadZone = -0.4f;
  ui.Step();
  EXPECT_FLOAT_EQ(stick.joystick->deadZone, 0.4f);
}

// A ring that appears under the finger and is dragged along past one radius: the kind of
// joystick the game's touch controls build from the protected steps.
class FollowingJoystick : public Joystick {
 public:
  bool started = false;

 protected:
  // The base runs first, while the ring is still active; the ring then stays hidden until a touch.
  void Start() override {
    Joystick::Start();
    background->gameObject().SetActive(false);
    started = true;
  }
  // The ring is moved under the finger and shown before the base handles the press. The base
  // measures from the ring's centre, so in the other order the first touch would give an offset
  // from the old place.
  void OnPointerDown(engine::PointerEventData& e) override {
    background->anchoredPosition = ScreenPointToAnchoredPosition(e.position);
    background->gameObject().SetActive(true);
    Joystick::OnPointerDown(e);
  }
  void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius,
                   engine::Camera* cam) override {
    // Moves the ring by the excess over one radius: at magnitude 3 and radius 100 it goes 200
    // units, ending one radius behind the finger. The base still receives the 3 and cuts the input
    // to 1.
    if (magnitude > 1.0f) background->anchoredPosition += radius * normalised * (magnitude - 1.0f);
    Joystick::HandleInput(magnitude, normalised, radius, cam);
  }
  void OnPointerUp(engine::PointerEventData& e) override {
    background->gameObject().SetActive(false);
    Joystick::OnPointerUp(e);
  }
};

// No handle is assigned here, so the inherited steps are also run for a joystick that has only a
// ring.
TEST(JoystickTest, SubclassCanMoveTheRingUnderTheFingerThroughTheProtectedSteps) {
  UiTestScene ui;
  RectTransform& area = ui.Place("area", kAreaCentre, {600, 600});
  area.gameObject().AddComponent<engine::Image>();
  RectTransform& ring = ui.Place("ring", {0, 0}, {2 * kRadius, 2 * kRadius}, &area.gameObject());
  auto& stick = area.gameObject().AddComponent<FollowingJoystick>();
  stick.background = &ring;
  ui.Step();
  ASSERT_TRUE(stick.started);
  EXPECT_FALSE(ring.gameObject().activeSelf());

  // Inside the area but away from its middle, so the ring really has to move to lie under it.
  const glm::vec2 touch{250, 200};
  ui.input->TouchDown(0, touch);
  ui.Step();
  EXPECT_TRUE(ring.gameObject().activeSelf());
  EXPECT_NEAR(glm::distance(ring.screenRect().center(), touch), 0.0f, 1e-3f);
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f)) << "the first touch is the centre";

  // The finger goes to x 550 and the ring's centre follows from 250 to 450, leaving the finger on
  // its rim with full input.
  ui.input->TouchMove(0, touch + glm::vec2(3 * kRadius, 0));
  ui.Step();
  EXPECT_NEAR(ring.screenRect().center().x, touch.x + 2 * kRadius, 1e-3f);
  EXPECT_NEAR(stick.Horizontal(), 1.0f, 1e-4f);

  ui.input->TouchUp(0, touch + glm::vec2(3 * kRadius, 0));
  ui.Step();
  EXPECT_FALSE(ring.gameObject().activeSelf());
  EXPECT_EQ(stick.Direction(), glm::vec2(0.0f));
}

}  // namespace
