// Nine-slice layout as plain maths (where the columns and rows go, and their texture
// coordinates, for rectangles large, small and partly filled), sprite borders that are refused,
// and an image's corners staying the same size in canvas units at every window size.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/NineSlice.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTestScene.h"

namespace {

using engine::NineSlice;
using engine::Rect;
using Lines = std::array<float, 4>;

// Allows for rounding in the scaled and divided values; it applies to lengths and texture
// coordinates alike.
constexpr float kEps = 1e-4f;

// Uses a non-fatal check, so one run reports every line that is off, labelled for example "x[2]".
void ExpectLines(const Lines& actual, const Lines& expected, const char* what) {
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(actual[k], expected[k], kEps) << what << "[" << k << "]";
}

// ---------------------------------------------------------------- layout

struct SliceCase {
  const char* name;
  Rect rect;
  glm::vec4 corners;  // left, bottom, right, top in the rectangle's units
  glm::vec2 spriteSize;
  // In the sprite's own pixels and in the same order as corners. Divided by spriteSize it gives
  // the inner texture lines: 12 / 64 = 0.1875.
  glm::vec4 spriteBorder;
  // Share of the width that is shown, counted from the left; the rows are not affected by it.
  float fill;
  // Four lines bound three columns or rows; u and v are the texture coordinates at the x and y
  // lines of the same index.
  Lines x, y, u, v;
};

// A fill cuts each column in proportion. With corners of 10 on a width of 100, a fill of 0.05 ends
// at 5, halfway through the left corner, so u is half of 0.25. A fill of 0.95 ends at 95, halfway
// through the right corner, so u is 0.75 + 0.125 = 0.875. Lines past the cut collapse onto it,
// which leaves their columns with no width.
const SliceCase kSlices[] = {
    // The shop's background: corners as given, edges and middle take the rest.
    {"LargePanelKeepsItsCorners",
     {{10, 20}, {850, 530}},
     glm::vec4(12),
     {64, 64},
     glm::vec4(12),
     1.0f,
     {10, 22, 848, 860},
     {20, 32, 538, 550},
     {0, 0.1875f, 0.8125f, 1},
     {0, 0.1875f, 0.8125f, 1}},
    {"EachSideHasItsOwnBorder",
     {{0, 0}, {100, 50}},
     {4, 6, 8, 10},
     {32, 64},
     {4, 6, 8, 10},
     1.0f,
     {0, 4, 92, 100},
     {0, 6, 40, 50},
     {0, 0.125f, 0.75f, 1},
     {0, 0.09375f, 0.84375f, 1}},
    // 30 wide cannot hold two 20s: all four corners shrink to 15, the height's too.
    {"NarrowerThanTwoCornersShrinksThemAlike",
     {{0, 0}, {30, 100}},
     glm::vec4(20),
     {64, 64},
     glm::vec4(16),
     1.0f,
     {0, 15, 15, 30},
     {0, 15, 85, 100},
     {0, 0.25f, 0.75f, 1},
     {0, 0.25f, 0.75f, 1}},
    {"NoSizeDrawsNothing",
     {{5, 5}, {0, 0}},
     glm::vec4(12),
     {64, 64},
     glm::vec4(12),
     1.0f,
     {5, 5, 5, 5},
     {5, 5, 5, 5},
     {0, 0.1875f, 0.8125f, 1},
     {0, 0.1875f, 0.8125f, 1}},
    {"NoBorderIsOneStretchedMiddle",
     {{0, 0}, {100, 40}},
     glm::vec4(0),
     {64, 64},
     glm::vec4(0),
     1.0f,
     {0, 0, 100, 100},
     {0, 0, 40, 40},
     {0, 0, 1, 1},
     {0, 0, 1, 1}},
    // Filled: the picture is cut where the fill ends, never squeezed.
    {"FillEndingInTheMiddle",
     {{0, 0}, {100, 40}},
     glm::vec4(10),
     {64, 64},
     glm::vec4(16),
     0.5f,
     {0, 10, 50, 50},
     {0, 10, 30, 40},
     {0, 0.25f, 0.5f, 0.5f},
     {0, 0.25f, 0.75f, 1}},
    {"FillEndingInTheLeftCorner",
     {{0, 0}, {100, 40}},
     glm::vec4(10),
     {64, 64},
     glm::vec4(16),
     0.05f,
     {0, 5, 5, 5},
     {0, 10, 30, 40},
     {0, 0.125f, 0.125f, 0.125f},
     {0, 0.25f, 0.75f, 1}},
    {"FillEndingInTheRightCorner",
     {{0, 0}, {100, 40}},
     glm::vec4(10),
     {64, 64},
     glm::vec4(16),
     0.95f,
     {0, 10, 90, 95},
     {0, 10, 30, 40},
     {0, 0.25f, 0.75f, 0.875f},
     {0, 0.25f, 0.75f, 1}},
    {"EmptyFill",
     {{0, 0}, {100, 40}},
     glm::vec4(10),
     {64, 64},
     glm::vec4(16),
     0.0f,
     {0, 0, 0, 0},
     {0, 10, 30, 40},
     {0, 0, 0, 0},
     {0, 0.25f, 0.75f, 1}},
};

class NineSliceLayoutTest : public testing::TestWithParam<SliceCase> {};

// Calls the layout directly, without a scene or an image, so a failure here lies in the arithmetic
// and not in canvas scaling.
TEST_P(NineSliceLayoutTest, LinesAndTextureCoordinates) {
  const SliceCase& c = GetParam();
  const NineSlice slice =
      NineSlice::Layout(c.rect, c.corners, c.spriteSize, c.spriteBorder, c.fill);
  ExpectLines(slice.x, c.x, "x");
  ExpectLines(slice.y, c.y, "y");
  ExpectLines(slice.u, c.u, "u");
  ExpectLines(slice.v, c.v, "v");
}

INSTANTIATE_TEST_SUITE_P(Cases, NineSliceLayoutTest, testing::ValuesIn(kSlices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NineSliceCellTest, CellsTileTheRectangleWithTheirOwnPartOfThePicture) {
  // The fill is left out, so the full width is laid out.
  const NineSlice slice =
      NineSlice::Layout({{10, 20}, {850, 530}}, glm::vec4(12), {64, 64}, glm::vec4(12));
  // The column comes first and rows count from the bottom, so (1, 2) is the middle of the top
  // edge.
  const Rect corner = slice.Cell(0, 0), middle = slice.Cell(1, 1), top = slice.Cell(1, 2);
  EXPECT_EQ(corner.min, glm::vec2(10, 20));
  EXPECT_EQ(corner.size, glm::vec2(12, 12));
  EXPECT_EQ(middle.min, glm::vec2(22, 32));
  // Both corners come off each side: 850 - 24 = 826 and 530 - 24 = 506.
  EXPECT_EQ(middle.size, glm::vec2(826, 506));
  EXPECT_EQ(top.size, glm::vec2(826, 12)) << "an edge stretches along its side only";
  // The order is left, bottom, right, top; 0.8125 is (64 - 12) / 64.
  EXPECT_EQ(slice.CellUv(2, 2), glm::vec4(0.8125f, 0.8125f, 1, 1));
  float area = 0;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      area += slice.Cell(column, row).size.x * slice.Cell(column, row).size.y;
  // The nine areas must add up to the whole rectangle; a gap would make the sum smaller and an
  // overlap larger.
  EXPECT_FLOAT_EQ(area, 850.0f * 530.0f);
  EXPECT_THROW(slice.Cell(3, 0), std::out_of_range);
  EXPECT_THROW(slice.CellUv(0, -1), std::out_of_range);
}

// ---------------------------------------------------------------- sprite borders

std::vector<std::uint8_t> Pixels(int width, int height) {
  // Four bytes for each pixel, all at full value; the border tests depend on the size of the
  // picture, not on its content.
  return std::vector<std::uint8_t>(static_cast<size_t>(width * height * 4), 255);
}

struct BadBorder {
  const char* name;
  glm::vec4 border;
  // A piece of the expected message, not the whole text, so the wording around it may change.
  const char* says;
};

// Judged against a sprite of 64 by 32: 32 + 32 uses up the full width, and 20 + 20 is more than
// the height. NaN compares false with everything, so a plain "less than zero" test would let it
// through.
const BadBorder kBadBorders[] = {
    {"Negative", {0, -1, 0, 0}, "negative"},
    {"NotANumber", {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0}, "negative"},
    {"ColumnsFillTheWidth", {32, 0, 32, 0}, "no middle column"},
    {"RowsPastTheHeight", {0, 20, 0, 20}, "no middle row"},
    {"Endless", {0, 0, std::numeric_limits<float>::infinity(), 0}, "no middle column"},
};

class SpriteBorderTest : public testing::TestWithParam<BadBorder> {};

TEST_P(SpriteBorderTest, IsRefusedWithTheSpriteAndTheReason) {
  try {
    engine::Sprite("panel", 64, 32, Pixels(64, 32), GetParam().border);
    // Reached only if the constructor accepts the border. An exception of another type is not
    // caught here and fails the test as well.
    FAIL() << "expected invalid_argument";
  } catch (const std::invalid_argument& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("panel"), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteBorderTest, testing::ValuesIn(kBadBorders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteBorderTest, AnyBorderLeavingAMiddleIsKept) {
  // The tightest border allowed across: 31 + 32 = 63 leaves a single middle column of the 64.
  const engine::Sprite widest("panel", 64, 32, Pixels(64, 32), {31, 0, 32, 15});
  EXPECT_TRUE(widest.sliced());
  EXPECT_EQ(widest.border(), glm::vec4(31, 0, 32, 15));
  EXPECT_FALSE(engine::Sprite("plain", 64, 32, Pixels(64, 32)).sliced());
  // An explicit border of zero counts the same as none given: the sprite is not sliced.
  EXPECT_FALSE(engine::Sprite("plain", 64, 32, Pixels(64, 32), glm::vec4(0)).sliced());
}

// ---------------------------------------------------------------- images

engine::Image& AddPanel(uitest::UiTestScene& ui) {
  auto& image =
      ui.Place("panel", {960, 540}, {850, 530}).gameObject().AddComponent<engine::Image>();
  image.sprite = engine::Sprite("panel", 64, 64, Pixels(64, 64), glm::vec4(12));
  // Turns the sprite's 12 pixels of border into corners of 12 * 1.5 = 18 canvas units.
  image.borderScale = 1.5f;
  return image;
}

TEST(ImageSlicesTest, CornersKeepTheirCanvasSizeAtEveryWindowSize) {
  // 18 canvas units of corner: 9 pixels at half the reference height, 18 at it, 36 at twice.
  for (const float scale : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE("window scale " + std::to_string(scale));
    // A scene is built afresh for each size, from 960 by 540 up to 3840 by 2160; the panel's
    // canvas numbers stay the same.
    uitest::UiTestScene ui(glm::ivec2(glm::vec2(1920, 1080) * scale));
    const NineSlice slice = AddPanel(ui).SlicesOnScreen();
    const float corner = 18.0f * scale;
    // The left edge is the centre less half the width, 535 canvas units, before scaling to the
    // window.
    EXPECT_NEAR(slice.x[0], (960 - 425) * scale, kEps);
    EXPECT_NEAR(slice.x[1] - slice.x[0], corner, kEps);
    EXPECT_NEAR(slice.x[3] - slice.x[2], corner, kEps);
    EXPECT_NEAR(slice.y[3] - slice.y[2], corner, kEps);
    EXPECT_NEAR(slice.y[3] - slice.y[0], 530 * scale, kEps);
    // The texture lines depend on the sprite alone, so neither the window's scale nor borderScale
    // may shift them.
    EXPECT_FLOAT_EQ(slice.u[1], 12.0f / 64.0f);
  }
}

TEST(ImageSlicesTest, FillCutsTheSlicesAndAScaleThatIsNotPositiveDrawsNoCorners) {
  uitest::UiTestScene ui;
  engine::Image& image = AddPanel(ui);
  image.SetFillAmount(0.5f);
  const NineSlice half = image.SlicesOnScreen();
  // Half of 850. The cut falls in the middle column, so the left corners keep their 18 units and
  // the picture ends at u 0.5.
  EXPECT_NEAR(half.x[3] - half.x[0], 425.0f, kEps);
  EXPECT_NEAR(half.x[1] - half.x[0], 18.0f, kEps) << "the left corners stay whole";
  EXPECT_NEAR(half.u[3], 0.5f, kEps);
  // Back to full before the scale cases, which expect the whole width of 850.
  image.SetFillAmount(1.0f);
  // NaN and infinity are not caught by a bare test for zero or less, so they are tried next to 0
  // and -1.
  for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
    image.borderScale = bad;
    const NineSlice slice = image.SlicesOnScreen();
    // Equal lines mean columns of no width: the corners vanish while the middle still covers the
    // whole panel.
    EXPECT_EQ(slice.x[1], slice.x[0]) << bad;
    EXPECT_EQ(slice.x[3], slice.x[2]) << bad;
    EXPECT_NEAR(slice.x[3] - slice.x[0], 850.0f, kEps) << bad;
  }
}

}  // namespace
