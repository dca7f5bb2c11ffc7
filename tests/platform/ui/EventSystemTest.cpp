// Pointer routing: which widget a press, a drag, a release and a click reach, for touches and
// the mouse, and the queries the headless runner uses to find a widget.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Image;
using engine::PointerEventData;
using engine::SceneObject;
using uitest::UiTestScene;

// Half of 1920 by 1080. The tests pass the same numbers to Place as canvas positions and to Tap as
// pointer positions, so they rely on the default scene mapping one canvas unit to one pixel.
const glm::vec2 kMiddle{960, 540};
const glm::vec2 kButtonSize{300, 120};

// ---------------------------------------------------------------- who gets the click

struct ClickCase {
  // Becomes part of the generated test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // Changes the scene around the target button (under a full-screen panel) before the tap.
  void (*arrange)(UiTestScene& ui, Button& target, SceneObject& panel);
  // Count after a single tap at kMiddle, so a click delivered twice fails the case as surely as a
  // lost one.
  int expectedClicks;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClickCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

// Places an image over the target after the panel and button exist, which puts it in front of
// them. At 400 by 400 it spans x 760 to 1160 and y 340 to 740, more than the whole 300 by 120
// button.
Image& Cover(UiTestScene& ui, glm::vec2 size) {
  return ui.Place("cover", kMiddle, size).gameObject().AddComponent<Image>();
}

// The lambdas capture nothing, since arrange is a plain function pointer; what a case needs must
// come through its three arguments. Each row runs once by touch and once by mouse with the same
// expected count.
const ClickCase kClickCases[] = {
    {"VisibleButtonClicksOnce", [](UiTestScene&, Button&, SceneObject&) {}, 1},
    {"HiddenButtonGetsNothing",
     [](UiTestScene&, Button& b, SceneObject&) { b.gameObject().SetActive(false); }, 0},
    {"HiddenParentHidesTheButton",
     [](UiTestScene&, Button&, SceneObject& panel) { panel.SetActive(false); }, 0},
    {"NonInteractableButtonGetsNothing",
     [](UiTestScene&, Button& b, SceneObject&) { b.interactable = false; }, 0},
    {"DisabledButtonComponentGetsNothing",
     [](UiTestScene&, Button& b, SceneObject&) { b.SetEnabled(false); }, 0},
    {"GroupNotInteractableStopsTheButton",
     [](UiTestScene&, Button&, SceneObject& panel) {
       // The group sits on the parent, not on the button, so this also checks that its setting
       // reaches down to children.
       panel.AddComponent<CanvasGroup>().interactable = false;
     },
     0},
    {"GroupNotBlockingRaycastsHidesTheButtonFromPointers",
     [](UiTestScene&, Button&, SceneObject& panel) {
       panel.AddComponent<CanvasGroup>().blocksRaycasts = false;
     },
     0},
    {"DisabledGroupHasNoSay",
     [](UiTestScene&, Button&, SceneObject& panel) {
       // The group would block the click while enabled, so the expected 1 shows that disabling the
       // component lifts its effect on the children.
       auto& g = panel.AddComponent<CanvasGroup>();
       g.interactable = false;
       g.SetEnabled(false);
     },
     1},
    {"TransparentGroupStillTakesClicks",
     [](UiTestScene&, Button&, SceneObject& panel) {
       // Zero alpha affects only what is seen. To make a faded panel ignore pointers,
       // blocksRaycasts or interactable has to be changed as well.
       panel.AddComponent<CanvasGroup>().SetAlpha(0);
     },
     1},
    {"LaterImageOnTopCoversTheButton",
     [](UiTestScene& ui, Button&, SceneObject&) {
       Cover(ui, {400, 400});
     },
     0},
    {"LaterImageThatIsNoRaycastTargetLetsThePressPass",
     [](UiTestScene& ui, Button&, SceneObject&) {
       // The same cover as in the case above, still drawn over the button, but a pointer now goes
       // through it to what lies beneath.
       Cover(ui, {400, 400}).raycastTarget = false;
     },
     1},
    {"HiddenCoverCoversNothing",
     [](UiTestScene& ui, Button&, SceneObject&) {
       Cover(ui, {400, 400}).gameObject().SetActive(false);
     },
     1},
    {"CoverOnALowerCanvasDrawsBelow",
     [](UiTestScene& ui, Button&, SceneObject&) {
       // The cover is created last and would win within one canvas. The lower sortOrder must
       // outweigh creation order for the button to get its click.
       SceneObject& back = ui.world.CreateObject("backCanvas");
       back.AddComponent<engine::Canvas>().sortOrder = -1;
       ui.Place("cover", kMiddle, {400, 400}, &back).gameObject().AddComponent<Image>();
     },
     1},
    {"ButtonOnAHigherCanvasIsAboveLaterWidgets",
     [](UiTestScene& ui, Button&, SceneObject&) {
       // The mirror of the case before: the button's own canvas is raised while the newer canvas
       // keeps its default order.
       ui.canvas->sortOrder = 5;
       SceneObject& other = ui.world.CreateObject("otherCanvas");
       other.AddComponent<engine::Canvas>();
       ui.Place("cover", kMiddle, {400, 400}, &other).gameObject().AddComponent<Image>();
     },
     1},
    {"DisabledCanvasShowsNothing",
     [](UiTestScene& ui, Button&, SceneObject&) { ui.canvas->SetEnabled(false); }, 0},
};

// Touches and the mouse enter through different input calls, so each case is run through both.
enum class Pointer { Touch, Mouse };

void PrintTo(Pointer p, std::ostream* os) {
  *os << (p == Pointer::Touch ? "touch" : "mouse");
}

// The parameter is a pair because Combine crosses every case with both pointers.
class ClickRoutingTest : public ::testing::TestWithParam<std::tuple<ClickCase, Pointer>> {};

// The panel comes first, then the button as its child, then the case's change, then the tap. The
// arrange step must follow both widgets so that a cover it adds counts as later.
TEST_P(ClickRoutingTest, TapReachesOnlyAVisibleInteractableUncoveredButton) {
  const auto& [c, pointer] = GetParam();
  UiTestScene ui;
  engine::RectTransform& panel = ui.Place("panel", {0, 0}, {0, 0});
  // The panel is placed with no size; stretching makes it fill its parent, so the button inside it
  // can be given in full-screen coordinates.
  panel.Stretch();
  int clicks = 0;
  Button& target = ui.AddButton("target", kMiddle, kButtonSize, clicks, &panel.gameObject());
  c.arrange(ui, target, panel.gameObject());
  if (pointer == Pointer::Touch)
    ui.Tap(kMiddle);
  else
    ui.MouseClick(kMiddle);
  // The extra frames give a late or repeated click time to arrive before the count is read.
  ui.Step(3);
  EXPECT_EQ(clicks, c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickRoutingTest,
                         ::testing::Combine(::testing::ValuesIn(kClickCases),
                                            ::testing::Values(Pointer::Touch, Pointer::Mouse)),
                         [](const auto& info) {
                           // The suffix keeps the two runs of a case apart, as in
                           // VisibleButtonClicksOnce_Touch; GoogleTest refuses duplicate names.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Pointer::Touch ? "_Touch" : "_Mouse");
                         });

// ---------------------------------------------------------------- timing and place of a click

class ClickTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, so the scene and both counters must stay above
  // the buttons whose initialisers use them.
  UiTestScene ui;
  int clicksA = 0;
  int clicksB = 0;
  // Button a spans x 350 to 650 and b spans 1250 to 1550, so a point lies on one of them at most
  // and the gap between belongs to neither.
  Button& a = ui.AddButton("a", {500, 540}, kButtonSize, clicksA);
  Button& b = ui.AddButton("b", {1400, 540}, kButtonSize, clicksB);
};

// The Step between press and release lets the test see the pressed state by itself; a click fired
// on the press would already show in clicksA.
TEST_F(ClickTest, ClickFiresOnReleaseNotOnPress) {
  ui.input->TouchDown(0, UiTestScene::Centre(a));
  ui.Step();
  EXPECT_EQ(clicksA, 0);
  EXPECT_TRUE(a.isPressed());
  ui.input->TouchUp(0, UiTestScene::Centre(a));
  ui.Step();
  EXPECT_EQ(clicksA, 1);
  EXPECT_FALSE(a.isPressed());
}

// Both the finger and the mouse go down and up before a single Step. Input that kept only the
// latest state per frame would see nothing pressed, so the transitions themselves have to be kept.
// The finger on a and the mouse on b must also not disturb each other.
TEST_F(ClickTest, PressAndReleaseFedBeforeOneFrameStillClick) {
  ui.input->TouchDown(3, UiTestScene::Centre(a));
  ui.input->TouchUp(3, UiTestScene::Centre(a));
  ui.input->MoveMouse(UiTestScene::Centre(b));
  ui.input->SetMouseButton(0, true);
  ui.input->SetMouseButton(0, false);
  ui.Step();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
}

// A click needs press and release on the same button. The sum is checked so that neither the
// pressed button nor the one under the release may count it.
TEST_F(ClickTest, ReleaseOverAnotherButtonClicksNeither) {
  ui.input->TouchDown(0, UiTestScene::Centre(a));
  ui.Step();
  ui.input->TouchMove(0, UiTestScene::Centre(b));
  ui.Step();
  ui.input->TouchUp(0, UiTestScene::Centre(b));
  ui.Step();
  EXPECT_EQ(clicksA + clicksB, 0);
}

TEST_F(ClickTest, SlidingOffAndBackBeforeReleaseStillClicks) {
  ui.input->TouchDown(0, UiTestScene::Centre(a));
  ui.Step();
  // This point is above both buttons, so for one frame the finger is over neither. Only the place
  // of the release decides: 10 units from the centre of a is well within its half width of 150.
  ui.input->TouchMove(0, {960, 900});
  ui.Step();
  ui.input->TouchUp(0, UiTestScene::Centre(a) + glm::vec2(10, 0));
  ui.Step();
  EXPECT_EQ(clicksA, 1);
}

// The label's position is half of the button's 300 by 120, which puts it in the middle. The text
// has no click handler of its own here, so the click has to count for the Button on its parent.
TEST_F(ClickTest, PressOnALabelInsideTheButtonClicksTheButton) {
  SceneObject& label = ui.Place("label", {150, 60}, {200, 60}, &a.gameObject()).gameObject();
  label.AddComponent<engine::Text>().SetText("OK");
  ui.Tap(UiTestScene::Centre(*label.GetComponent<engine::Text>()));
  EXPECT_EQ(clicksA, 1);
}

// The first listener clears the list that is being run and hides its own button. The click under
// way must still reach the second listener, while the next tap must reach nobody.
TEST_F(ClickTest, HandlerThatRewiresTheButtonDuringTheClickIsSafe) {
  int clicks = 0;
  Button& c = ui.AddButton("c", {960, 200}, kButtonSize, clicks);
  // AddButton has already attached its counting listener; left in place, it would raise the count
  // a second time.
  c.onClick.RemoveAllListeners();
  c.onClick.AddListener([&c] {
    // The closure reads its captured reference again on the next line, after clearing the list
    // that holds it. The event must therefore keep running handlers alive until the call is over.
    c.onClick.RemoveAllListeners();
    c.gameObject().SetActive(false);
  });
  c.onClick.AddListener([&clicks] { ++clicks; });
  ui.Tap(UiTestScene::Centre(c));
  EXPECT_EQ(clicks, 1) << "every handler of that click still runs";
  ui.Tap(UiTestScene::Centre(c));
  EXPECT_EQ(clicks, 1);
}

// The overlay is placed after both buttons and covers the full canvas, so only the group's flag
// lets the tap through. Here the group is on the same object as the image, not on a parent.
TEST_F(ClickTest, PanelThatLetsPointersThroughDoesNotShieldTheButtonBelow) {
  SceneObject& overlay = ui.Place("overlay", kMiddle, {1920, 1080}).gameObject();
  overlay.AddComponent<Image>();
  overlay.AddComponent<CanvasGroup>().blocksRaycasts = false;
  ui.Tap(UiTestScene::Centre(a));
  EXPECT_EQ(clicksA, 1);
}

// ---------------------------------------------------------------- drags

// Records every pointer event it hears as "name.Kind#pointerId".
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  // The log is held by reference and shared between recorders, so the order of events across
  // objects can be checked too. It must outlive every event sent to the recorder.
  explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
  void OnPointerDown(PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("Click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag", e); }
  void OnDrag(PointerEventData& e) override {
    Note("Drag", e);
    // Overwritten by each drag event, so after several moves these hold the values of the last one
    // only.
    lastDelta = e.delta;
    lastPressPosition = e.pressPosition;
  }
  void OnEndDrag(PointerEventData& e) override { Note("EndDrag", e); }

  glm::vec2 lastDelta{0.0f};
  glm::vec2 lastPressPosition{0.0f};

 private:
  void Note(const char* kind, const PointerEventData& e) {
    // A first finger on the left area gives "left.Down#0"; the mouse gives "right.Down#-1".
    log_.push_back(gameObject().name() + "." + kind + "#" + std::to_string(e.pointerId));
  }
  std::vector<std::string>& log_;
};

class DragTest : public ::testing::Test {
 protected:
  // The image gives the object something for a pointer to hit; the recorder only listens. With
  // 600-unit sides, left spans x 100 to 700 and right 1200 to 1800.
  PointerRecorder& Area(const std::string& name, glm::vec2 centre) {
    SceneObject& o = ui.Place(name, centre, {600, 600}).gameObject();
    o.AddComponent<Image>();
    return o.AddComponent<PointerRecorder>(log);
  }
  // The scene and the log must be declared before the two areas, because Area uses both while the
  // fixture is still being constructed.
  UiTestScene ui;
  std::vector<std::string> log;
  PointerRecorder& left = Area("left", {400, 540});
  PointerRecorder& right = Area("right", {1500, 540});
};

// The finger ends over the right area, which hears nothing. The first move yields BeginDrag and
// Drag in the same frame, Up precedes EndDrag, and there is no Click because the release is over
// another object.
TEST_F(DragTest, DragStaysWithThePressedObjectWhenThePointerLeavesIt) {
  ui.input->TouchDown(0, {400, 540});
  ui.Step();
  ui.input->TouchMove(0, {700, 540});
  ui.Step();
  ui.input->TouchMove(0, {1500, 560});
  ui.Step();
  ui.input->TouchUp(0, {1500, 560});
  ui.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"left.Down#0", "left.BeginDrag#0", "left.Drag#0",
                                           "left.Drag#0", "left.Up#0", "left.EndDrag#0"}));
  // The delta is counted from the previous move, (1500, 560) minus (700, 540), while the press
  // position stays where the finger first landed.
  EXPECT_EQ(left.lastDelta, glm::vec2(800, 20));
  EXPECT_EQ(left.lastPressPosition, glm::vec2(400, 540));
}

TEST_F(DragTest, RestingFingerSendsNoDrag) {
  ui.input->TouchDown(0, {400, 540});
  ui.Step(5);
  EXPECT_EQ(log, (std::vector<std::string>{"left.Down#0"}));
}

// Moves are fed for finger 1 before finger 0, yet the expected log has finger 0 first. A move of
// 10 units is already enough to begin a drag.
TEST_F(DragTest, TwoFingersEachDragTheirOwnObject) {
  ui.input->TouchDown(0, {400, 540});
  ui.input->TouchDown(1, {1500, 540});
  ui.Step();
  ui.input->TouchMove(1, {1510, 540});
  ui.input->TouchMove(0, {410, 540});
  ui.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"left.Down#0", "right.Down#1", "left.BeginDrag#0",
                                           "left.Drag#0", "right.BeginDrag#1", "right.Drag#1"}));
}

TEST_F(DragTest, MouseDragIsPointerMinusOneAndClicksWhenReleasedOverThePressedObject) {
  ui.input->MoveMouse({1500, 540});
  ui.input->SetMouseButton(0, true);
  ui.Step();
  // Still inside the right area, so unlike the touch drag above this release also clicks. A drag
  // does not cancel the click, which falls between Up and EndDrag.
  ui.input->MoveMouse({1400, 500});
  ui.Step();
  ui.input->SetMouseButton(0, false);
  ui.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"right.Down#-1", "right.BeginDrag#-1", "right.Drag#-1",
                                           "right.Up#-1", "right.Click#-1", "right.EndDrag#-1"}));
}

TEST_F(DragTest, MouseMovesWithoutTheButtonSendNothing) {
  ui.input->MoveMouse({400, 540});
  ui.Step();
  ui.input->MoveMouse({420, 540});
  ui.Step();
  ui.input->SetMouseButton(1, true);  // right button
  ui.Step();
  EXPECT_TRUE(log.empty());
}

// Neither Up nor EndDrag arrives after hiding, so a component that resets itself on release cannot
// count on those events once it is hidden mid-press.
TEST_F(DragTest, ObjectHiddenWhilePressedHearsNoMore) {
  ui.input->TouchDown(0, {400, 540});
  ui.Step();
  left.gameObject().SetActive(false);
  ui.input->TouchMove(0, {450, 540});
  ui.Step();
  ui.input->TouchUp(0, {450, 540});
  ui.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"left.Down#0"}));
}

// ---------------------------------------------------------------- queries for the runner

TEST(EventSystemQueryTest, RaycastAllListsHitsTopmostFirst) {
  UiTestScene ui;
  Image& back = ui.Place("back", kMiddle, {800, 800}).gameObject().AddComponent<Image>();
  Image& middle = ui.Place("middle", kMiddle, {400, 400}).gameObject().AddComponent<Image>();
  // The position is half of the parent's 400 by 400, so front shares its centre; as a child it is
  // listed before its parent.
  Image& front = ui.Place("front", {200, 200}, {100, 100}, &middle.gameObject())
                     .gameObject()
                     .AddComponent<Image>();
  EXPECT_EQ(ui.events->RaycastAll(kMiddle),
            (std::vector<engine::Graphic*>{&front, &middle, &back}));
  // At x 1260 the point is past the middle image, which ends at 1160, but within the back one,
  // which ends at 1360.
  EXPECT_EQ(ui.events->RaycastAll(kMiddle + glm::vec2(300, 0)),
            (std::vector<engine::Graphic*>{&back}));
  EXPECT_TRUE(ui.events->RaycastAll({5, 5}).empty());
  EXPECT_EQ(engine::EventSystem::Current(), ui.events);
}

// The index starts at 0 and skips the inactive button, so index 1 is the third one created and
// index 2 is past the end and gives null.
TEST(EventSystemQueryTest, FindWidgetCountsActiveObjectsOfThatNameInHierarchyOrder) {
  UiTestScene ui;
  int clicks = 0;
  ui.AddButton("btnClaim", {400, 300}, kButtonSize, clicks);
  ui.AddButton("btnClaim", {800, 300}, kButtonSize, clicks).gameObject().SetActive(false);
  Button& third = ui.AddButton("btnClaim", {1200, 300}, kButtonSize, clicks);
  engine::RectTransform* found = ui.events->FindWidget("btnClaim", 1);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->gameObject(), &third.gameObject());
  EXPECT_EQ(ui.events->FindWidget("btnClaim", 2), nullptr);
  EXPECT_EQ(ui.events->FindWidget("nothing", 0), nullptr);

  // Goes from a found widget to a real click at the centre of its screen rectangle. The buttons
  // share one counter, so the 1 means exactly one click landed.
  ui.MouseClick(found->screenRect().center());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
