// Floating damage texts: they rise straight up, fade out within a second and return themselves.
#include "match/FloatingText.h"

#include <gtest/gtest.h>

#include "match/MatchTestScene.h"
#include "match/ObjectPooler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

using matchtest::MatchTestScene;

// Runs pooled damage texts on simulated time and checks their movement, fade and return.
// TextTemplate wires the canvas group and label by hand and gives the text the same tag as the
// pool; TextScene registers a pool of two, and Spawn takes one out and then calls Init on it. Time
// moves only through Step and Run, so the same lifetime can be tried at several frame lengths.
engine::Prefab TextTemplate() {
  return engine::Prefab("text", [] {
    auto o = engine::SceneObject::Make("text");
    auto& group = o->AddComponent<engine::CanvasGroup>();
    auto& label = o->AddComponent<engine::Text>();
    auto& text = o->AddComponent<FloatingText>();
    text.canvasGroup = &group;
    text.textDame = &label;
    text.tags = "TextDame";
    return o;
  });
}

class TextScene : public MatchTestScene {
 public:
  TextScene() {
    pooler = &world.CreateObject("pooler").AddComponent<ObjectPooler>();
    pooler->listPool.push_back({"TextDame", TextTemplate(), group, 2});
    Step();
  }
  // The pool must still hold a text, since the result is used unchecked.
  FloatingText& Spawn(glm::vec3 at, float scale = 1.0f) {
    engine::SceneObject* o = pooler->SpawnFormPool("TextDame", at, glm::quat(1, 0, 0, 0));
    auto& text = *o->GetComponent<FloatingText>();
    text.Init(at, "-25", {1, 0, 0, 1}, scale);
    return text;
  }
  // Default member initialisers run before the constructor body, so group is already set when the
  // pool entry uses it.
  engine::SceneObject* group = &world.CreateObject("texts");
  ObjectPooler* pooler = nullptr;
};

class FloatingTextFrameRate : public ::testing::TestWithParam<float> {};

TEST_P(FloatingTextFrameRate, ReturnsInFirstFrameAtLeastOneSecondAfterSwitchOn) {
  TextScene s;
  const float frame = GetParam();
  FloatingText& text = s.Spawn({0, 0, 0});
  // The loop below gives up after three seconds, so a text that never returns fails the upper
  // check instead of hanging the test.
  const double shownAt = s.world.time();
  while (text.gameObject().activeSelf() && s.world.time() < shownAt + 3.0) s.Step(1, frame);
  const double returnedAt = s.world.time();
  // Together the two checks pin the exact frame. At 0.03 a frame, 33 frames make 0.99 seconds, too
  // early; the 34th makes 1.02, and 1.02 - 0.03 is below one second. The 1e-5 absorbs rounding in
  // the summed frame times.
  EXPECT_GE(returnedAt - shownAt, 1.0 - 1e-5);
  EXPECT_LT(returnedAt - shownAt - frame, 1.0 - 1e-5);
  EXPECT_EQ(s.pooler->Available("TextDame"), 2);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FloatingTextFrameRate,
                         ::testing::Values(1.0f / 60.0f, 1.0f / 30.0f, 0.02f, 0.03f, 0.1f));

TEST(FloatingText, RisesStraightUpFiveUnitsASecondAndFadesLinearly) {
  TextScene s;
  FloatingText& text = s.Spawn({2.0f, 1.0f, -3.0f});
  s.Run(0.5);
  const glm::vec3 p = text.transform().position();
  EXPECT_FLOAT_EQ(p.x, 2.0f);
  EXPECT_FLOAT_EQ(p.z, -3.0f);
  // Half a second at five units a second is 2.5 above the starting height of 1.
  EXPECT_NEAR(p.y, 1.0f + 2.5f, 1e-3f);
  EXPECT_NEAR(text.canvasGroup->alpha(), 0.5f, 1e-3f);
}

TEST(FloatingText, InitSetsScaleWithFlatDepthTextAndColour) {
  TextScene s;
  FloatingText& text = s.Spawn({0, 0, 0}, 2.0f);
  EXPECT_EQ(text.transform().localScale(), glm::vec3(2.0f, 2.0f, 0.0f));
  EXPECT_EQ(text.textDame->text(), "-25");
  EXPECT_EQ(text.textDame->color, glm::vec4(1, 0, 0, 1));
}

TEST(FloatingText, ReusedTextStartsItsSecondAgain) {
  TextScene s;
  FloatingText& first = s.Spawn({0, 0, 0});
  s.Run(1.1);
  ASSERT_FALSE(first.gameObject().activeSelf());
  // The pool holds two, so this call takes the text not used yet and the next one gets the
  // returned text back.
  s.Spawn({0, 0, 0});
  FloatingText& again = s.Spawn({0, 0, 0});
  ASSERT_EQ(&again, &first) << "the pool hands the returned text out last";
  s.Run(0.5);
  EXPECT_TRUE(again.gameObject().activeSelf());
  EXPECT_NEAR(again.canvasGroup->alpha(), 0.5f, 1e-3f);
}

}  // namespace
