// Anchored layout: the same authored rectangles at the reference screen and at other sizes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"

namespace {

using engine::Canvas;
using engine::RectTransform;

// One row of the layout table: the authored rectangle goes in through the RectTransform fields,
// and the resulting screen rectangle is checked against the last two.
struct LayoutCase {
  const char* name;
  glm::ivec2 screen;
  // Anchors and pivot are fractions of the parent and of the rectangle itself. The last two are in
  // canvas units, so they are multiplied by the canvas scale before they become pixels.
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 expectedMin, expectedSize;  // pixels
};

// googletest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of as a dump of the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr float kTwoThirds = 2.0f / 3.0f;  // 720 / 1080: the scale of a 1280 x 720 screen

// On each axis the size is the anchored span plus sizeDelta, and the pivot lands on its share of
// that span plus anchoredPosition. For BottomBarAtReference the width is 1920 - 100 = 1820 and the
// left edge 960 - 910 = 50, while a pivot y of 0 puts the bottom edge at 30. Scaled down, the span
// is the real 1280 pixels and only the authored numbers shrink by two thirds.
const LayoutCase kLayouts[] = {
    {"CentredAtReference",
     {1920, 1080},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {860, 490},
     {200, 100}},
    {"CentredScaledDown",
     {1280, 720},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {640 - 100 * kTwoThirds, 360 - 50 * kTwoThirds},
     {200 * kTwoThirds, 100 * kTwoThirds}},
    {"StretchWithMarginAtReference",
     {1920, 1080},
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     {20, 20},
     {1880, 1040}},
    {"StretchWithMarginScaledDown",
     {1280, 720},
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -40},
     {20 * kTwoThirds, 20 * kTwoThirds},
     {1280 - 40 * kTwoThirds, 720 - 40 * kTwoThirds}},
    {"TopRightCornerAtReference",
     {1920, 1080},
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {1810, 1020},
     {100, 50}},
    {"TopRightCornerFollowsAWiderScreen",
     {2400, 1080},
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {2290, 1020},
     {100, 50}},
    {"BottomBarAtReference",
     {1920, 1080},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 30},
     {-100, 80},
     {50, 30},
     {1820, 80}},
    {"BottomBarScaledDown",
     {1280, 720},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 30},
     {-100, 80},
     {50 * kTwoThirds, 30 * kTwoThirds},
     {1280 - 100 * kTwoThirds, 80 * kTwoThirds}},
};

class RectLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayoutTest, ScreenRectFollowsAnchorsPivotAndScale) {
  const LayoutCase& c = GetParam();
  uitest::UiTestScene ui(c.screen);
  // The zero centre and size are placeholders: Place pins both anchors to the bottom-left, and the
  // lines below replace everything it set except the parent.
  RectTransform& rect = ui.Place("w", {0, 0}, {0, 0});
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.pivot = c.pivot;
  rect.anchoredPosition = c.anchoredPosition;
  rect.sizeDelta = c.sizeDelta;

  // Expectations with two thirds in them are not exact in float, hence the tolerance of a
  // thousandth of a pixel.
  const engine::Rect r = rect.screenRect();
  EXPECT_NEAR(r.min.x, c.expectedMin.x, 1e-3f);
  EXPECT_NEAR(r.min.y, c.expectedMin.y, 1e-3f);
  EXPECT_NEAR(r.size.x, c.expectedSize.x, 1e-3f);
  EXPECT_NEAR(r.size.y, c.expectedSize.y, 1e-3f);
}

// The name becomes part of the test's name, so each row needs a unique one made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Layouts, RectLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, ChildLaysOutInsideItsParentAtEveryScreenSize) {
  for (glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(1280, 720)}) {
    uitest::UiTestScene ui(screen);
    const float s = screen.y / 1080.0f;
    // The panel's centre is the middle of the reference screen, so after scaling it is the middle
    // of both screens, which have the same aspect ratio.
    RectTransform& panel = ui.Place("panel", {960, 540}, {800, 400});
    RectTransform& inset = ui.Place("inset", {0, 0}, {0, 0}, &panel.gameObject());
    inset.Stretch();
    // Added to the panel's 800 x 400 this leaves 780 x 380, so the edges lie 390 and 190 units
    // from the centre. On 1280 x 720 the left edge is 640 - 260 = 380 pixels.
    inset.sizeDelta = {-20, -20};
    const engine::Rect r = inset.screenRect();
    EXPECT_NEAR(r.min.x, screen.x * 0.5f - 390 * s, 1e-3f) << screen.x;
    EXPECT_NEAR(r.min.y, screen.y * 0.5f - 190 * s, 1e-3f) << screen.x;
    EXPECT_NEAR(r.size.x, 780 * s, 1e-3f) << screen.x;
    EXPECT_NEAR(inset.size().x, 780, 1e-3f) << "size() is in canvas units";

    // The draw list lays out the whole tree in one walk; it must agree with screenRect().
    inset.gameObject().AddComponent<engine::Image>();
    // DrawList takes no canvas, and the scene of the previous pass has been destroyed by now, so
    // the one image just added is the one item expected.
    const std::vector<Canvas::DrawItem> drawn = Canvas::DrawList();
    ASSERT_EQ(drawn.size(), 1u);
    // Compared exactly, without a tolerance: both ways of laying out have to give the same floats.
    EXPECT_EQ(drawn[0].screenRect.min, r.min);
    EXPECT_EQ(drawn[0].screenRect.size, r.size);
  }
}

TEST(RectTransformTest, CanvasCoversTheScreenWhateverItsOwnRectSays) {
  uitest::UiTestScene ui({1280, 720});
  auto* rect = ui.canvasObject->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr) << "a Canvas brings its RectTransform";
  // A size that would show up at once if the canvas were laid out like an ordinary widget.
  rect->sizeDelta = {5, 5};
  EXPECT_EQ(rect->screenRect().size, glm::vec2(1280, 720));
  EXPECT_TRUE(ui.canvasObject->isUi());
}

TEST(RectTransformTest, ScreenPointToAnchoredPositionPutsThePivotOnThePoint) {
  uitest::UiTestScene ui({1280, 720});
  RectTransform& area = ui.Place("area", {400, 300}, {600, 500});
  RectTransform& ring = ui.Place("ring", {0, 0}, {150, 150}, &area.gameObject());
  // The anchor is off the parent's corner, so the conversion has to subtract it. The area starts
  // at (100, 50) units, which puts the anchor at (280, 350). The point is (375, 270) in units at
  // this scale, giving an anchoredPosition of (95, -80).
  ring.SetAnchors({0.3f, 0.6f}, {0.3f, 0.6f});
  const glm::vec2 point(250.0f, 180.0f);
  ring.anchoredPosition = ring.ScreenPointToAnchoredPosition(point);
  EXPECT_NEAR(ring.screenRect().center().x, point.x, 1e-3f);
  EXPECT_NEAR(ring.screenRect().center().y, point.y, 1e-3f);
}

TEST(CanvasScaleTest, MatchBlendsWidthAndHeightRatiosGeometrically) {
  const glm::vec2 reference = Canvas::kReferenceResolution;
  // The width ratio is 2400 / 1920 = 1.25 and the height ratio 1. A match of 1 takes the height's,
  // 0 the width's, and one half their geometric mean, about 1.118, which the tolerance tells apart
  // from the arithmetic 1.125.
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({2400, 1080}, reference, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({2400, 1080}, reference, 0.0f), 1.25f);
  EXPECT_NEAR(Canvas::ScaleFor({2400, 1080}, reference, 0.5f), std::sqrt(1.25f), 1e-5f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({0, 0}, reference, 1.0f), 1.0f) << "a minimised window";
  // Asked again with one thing changed, the answer follows it.
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({3840, 1080}, reference, 0.0f), 2.0f);
  // Changing the reference alone turns 2 into 1. The last call repeats the arguments that gave 2,
  // so an answer held over from the calls between would fail.
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({3840, 1080}, {3840, 1080}, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({3840, 1080}, {3840, 1080}, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Canvas::ScaleFor({3840, 1080}, reference, 0.0f), 2.0f);
}

}  // namespace
