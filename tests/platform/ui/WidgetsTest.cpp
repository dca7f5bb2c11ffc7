// Widget state: group opacity down the tree, slider range and fill, text labels in the trace,
// and sprites that refuse malformed pixel data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace {

using engine::CanvasGroup;
using engine::Image;
using engine::Slider;
using uitest::UiTestScene;

// ---------------------------------------------------------------- group opacity

TEST(CanvasGroupTest, AlphaMultipliesDownTheTree) {
  // Colour alpha and group alpha are separate factors: the two groups give 0.5 * 0.5 = 0.25, and
  // the image's own 0.8 brings the drawn alpha to 0.2. Red stays at 1, so the colour is not
  // premultiplied.
  UiTestScene ui;
  auto& outer = ui.Place("outer", {960, 540}, {800, 800});
  auto& inner = ui.Place("inner", {400, 400}, {400, 400}, &outer.gameObject());
  Image& image = ui.Place("icon", {200, 200}, {50, 50}, &inner.gameObject())
                     .gameObject()
                     .AddComponent<Image>();
  image.color = {1, 0, 0, 0.8f};
  outer.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  auto& innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  innerGroup.SetAlpha(0.5f);

  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image.gameObject()), 0.25f);
  EXPECT_FLOAT_EQ(image.drawColor().w, 0.2f);
  EXPECT_FLOAT_EQ(image.drawColor().x, 1.0f);

  // A disabled group counts as a factor of 1, which leaves the outer group's 0.5 and not zero.
  innerGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(image.gameObject()), 0.5f) << "a disabled group";
}

TEST(CanvasGroupTest, FadingBelowZeroRestsAtZero) {
  UiTestScene ui;
  auto& group = ui.Place("bar", {960, 540}, {10, 10}).gameObject().AddComponent<CanvasGroup>();
  group.SetAlpha(0.01f);
  // Asks for -0.49, as a fade that subtracts a fixed step does on its last frame.
  group.SetAlpha(group.alpha() - 0.5f);
  EXPECT_EQ(group.alpha(), 0.0f);
  group.SetAlpha(3.0f);
  EXPECT_EQ(group.alpha(), 1.0f);
  // NaN compares false with both bounds, so std::clamp would return it unchanged; here it has to
  // end as 0.
  group.SetAlpha(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(group.alpha(), 0.0f);
}

// ---------------------------------------------------------------- slider

struct SliderCase {
  const char* name;
  float min, max, value;
  bool wholeNumbers;
  float expected;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

const SliderCase kSliders[] = {
    {"InsideTheRangeIsKept", 0, 8, 3, false, 3},
    {"BelowTheMinimumShowsTheMinimum", 0, 8, -5, false, 0},
    {"AboveTheMaximumShowsTheMaximum", 0, 8, 12, false, 8},
    {"ReversedRangeStillClamps", 10, 0, 20, false, 10},
    {"WholeNumbersRound", 0, 10, 3.6f, true, 4},
};

class SliderRangeTest : public ::testing::TestWithParam<SliderCase> {};

TEST_P(SliderRangeTest, ValueIsKeptBetweenMinimumAndMaximum) {
  const SliderCase& c = GetParam();
  UiTestScene ui;
  auto& slider = ui.Place("s", {960, 540}, {400, 40}).gameObject().AddComponent<Slider>();
  // The value goes in last. A new slider's maximum is 1, so a value of 3 set before the range
  // would be held to 1 and stay there when the maximum rose to 8.
  slider.wholeNumbers = c.wholeNumbers;
  slider.SetMinValue(c.min);
  slider.SetMaxValue(c.max);
  slider.SetValue(c.value);
  EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderRangeTest, ::testing::ValuesIn(kSliders),
                         [](const auto& info) { return std::string(info.param.name); });

// A slider 400 units wide on the reference screen, where one unit is one pixel, with a fill image
// as its child and a record of each reported value.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RectTransform& track = ui.Place("slider", {960, 540}, {400, 40});
    slider = &track.gameObject().AddComponent<Slider>();
    engine::RectTransform& fill = ui.Place("fill", {0, 0}, {0, 0}, &track.gameObject());
    // The fill spans the track, so its width can be read as a share of the track's 400.
    fill.Stretch();
    fill.gameObject().AddComponent<Image>();
    slider->fillRect = &fill;
    // The listener is added after the setup, so changes holds just what the test itself causes.
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  UiTestScene ui;
  // Points to a component inside ui's world, so it is valid only as long as ui is.
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, HealthBarShowsTheShareLeftAndReportsChanges) {
  slider->SetMaxValue(8);
  slider->SetValue(3);
  slider->SetValue(3);
  // One entry for three calls: widening the range leaves the value at 0, and setting 3 again
  // changes nothing, so neither is reported.
  EXPECT_EQ(changes, (std::vector<float>{3}));
  // 3 / 8 = 0.375, and 0.375 of the 400 pixel track is a fill 150 wide.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.375f);
  EXPECT_FLOAT_EQ(slider->fillRect->screenRect().size.x, 150.0f);

  slider->SetMaxValue(2);  // the value is pulled into the new range
  EXPECT_FLOAT_EQ(slider->value(), 2);
  EXPECT_EQ(changes, (std::vector<float>{3, 2}));
}

TEST_F(SliderTest, NotANumberIsRefusedAndTheValueKept) {
  // The switch is static, so it is turned back on before the checks to keep it from carrying over
  // into later tests.
  engine::Log::SetEcho(false);
  slider->SetValue(0.5f);
  slider->SetValue(std::nanf(""));
  // Infinity is refused as well as NaN: the maximum stays at its initial 1, and the value is not
  // disturbed.
  slider->SetMaxValue(std::numeric_limits<float>::infinity());
  engine::Log::SetEcho(true);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_FLOAT_EQ(slider->maxValue(), 1.0f);
}

TEST_F(SliderTest, DraggingSetsTheValueOnlyWhenInteractable) {
  const engine::Rect r = slider->GetComponent<engine::RectTransform>()->screenRect();
  const float y = r.center().y;
  // The track runs from x = 760 to 1160, so a quarter of the way along is 860. The touch takes
  // effect in the Step that follows.
  ui.input->TouchDown(0, {r.min.x + 0.25f * r.size.x, y});
  ui.Step();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  ui.input->TouchMove(0, {r.max().x + 100, y});
  ui.Step();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "past the end is the end";
  // The drag is ended before the slider is made non-interactable, so the tap below starts a new
  // press rather than continuing this one.
  ui.input->TouchUp(0, {r.max().x + 100, y});
  ui.Step();

  slider->interactable = false;
  // A tap on the left end would set 0 if it were accepted, so a value still at 1 shows it was
  // ignored.
  ui.Tap({r.min.x, y});
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// ---------------------------------------------------------------- text in the trace

class RecordingSink : public engine::TraceSink {
 public:
  // The two leading numbers are dropped, so the lines depend only on the event. The fields begin
  // with their own comma, so plain joining gives text,"obj":...
  void Write(long long, double, const engine::TraceEvent& e) override {
    lines.push_back(e.kind() + e.fields());
  }
  std::vector<std::string> lines;
};

TEST(TextTest, EachChangeOfALiveLabelIsTracedWithItsObjectName) {
  UiTestScene ui;
  RecordingSink sink;
  auto& label =
      ui.Place("readyText", {960, 540}, {400, 100}).gameObject().AddComponent<engine::Text>();
  // Set once the label exists, so only the SetText calls are recorded, and cleared before the
  // checks because the trace holds a bare pointer to a local sink.
  engine::Trace::SetSink(&sink);
  label.SetText("3");
  // The same text again is not a change, so four calls leave three lines. The last label also
  // shows that non-ASCII text is written as it is, without escapes.
  label.SetText("3");
  label.SetText("2");
  label.SetText("关卡1");
  engine::Trace::SetSink(nullptr);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            R"(text,"obj":"readyText","v":"3")",
                            R"(text,"obj":"readyText","v":"2")",
                            R"(text,"obj":"readyText","v":"关卡1")",
                        }));
  EXPECT_EQ(label.text(), "关卡1");
}

TEST(TextTest, LabelOfAnObjectNotYetInTheSceneIsNotTraced) {
  RecordingSink sink;
  // Made on its own rather than through a world's CreateObject, so the label is not live when its
  // text is set.
  auto prepared = engine::SceneObject::Make("prepared");
  auto& label = prepared->AddComponent<engine::Text>();
  engine::Trace::SetSink(&sink);
  label.SetText("scene data");
  engine::Trace::SetSink(nullptr);
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_TRUE(prepared->isUi()) << "a label marks its object, so showing it is traced";
}

// ---------------------------------------------------------------- sprites

TEST(SpriteTest, PixelsAreSharedByCopiesAndRowsStartAtTheBottom) {
  std::vector<std::uint8_t> rgba(2 * 2 * 4, 0);
  // The index is (y * width + x) * 4 + channel, here byte 8. Row 1 is the upper row because rows
  // count from the bottom. Alpha is left at 0, hence the (255, 0, 0, 0) below.
  rgba[(1 * 2 + 0) * 4 + 0] = 255;  // (0, 1): top-left is red
  engine::Sprite icon("icon", 2, 2, rgba);
  engine::Sprite copy = icon;
  EXPECT_EQ(copy, icon);
  EXPECT_EQ(copy.pixels(), icon.pixels());
  EXPECT_EQ(icon.pixel(0, 1), glm::u8vec4(255, 0, 0, 0));
  // Same name and size but opaque red all over, so only the pixels differ.
  EXPECT_NE(engine::Sprite::Solid("icon", 2, 2, {1, 0, 0, 1}), icon)
      << "equal by picture, not name";
  // x has to be checked by itself: in a 2 wide sprite, (2, 0) works out to byte 8, which is inside
  // the data but belongs to (0, 1).
  EXPECT_THROW(icon.pixel(2, 0), std::out_of_range);
  EXPECT_FALSE(engine::Sprite());
}

TEST(SpriteTest, MalformedPixelDataIsRefusedWithItsSizes) {
  try {
    // 4 x 4 pixels of four bytes need 64, and 10 are given. The message must carry the sprite's
    // name and the needed size so that the bad asset can be found.
    engine::Sprite("btnPlay", 4, 4, std::vector<std::uint8_t>(10));
    FAIL() << "expected invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("btnPlay"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("64"), std::string::npos) << e.what();
  }
  // Zero width needs zero bytes, so the empty data matches in length and the dimension itself has
  // to be refused.
  EXPECT_THROW(engine::Sprite("empty", 0, 4, {}), std::invalid_argument);
}

}  // namespace
