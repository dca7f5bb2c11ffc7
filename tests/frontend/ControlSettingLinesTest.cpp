// The controls' and graphics lines in the settings panel of both scenes: the left-hand switch,
// the two sliders and the resolution switch store what they show, and show what is stored when
// the panel opens.
#include "frontend/ControlSettingLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/Content.h"
#include "match/MatchTestScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SceneResolution.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetLocator.h"
#include "player/ControlPreferences.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct SceneCase {
  const char* what;
  int scene;
};

// Runs each test once per SceneCase. The constructor only registers the scenes, so a test can
// store settings first and then load its scene to see them picked up.
class ControlSettingLinesTest : public ::testing::TestWithParam<SceneCase> {
 protected:
  ControlSettingLinesTest() {
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(settings.get());
    engine::PlayerPrefs::SetInt("FRISTPLAY",
                                3);  // the home screen stays, the battle has no tutorial
    content::InstallServices(world, content::Platform::Headless);
    content::RegisterScenes(world, content::Platform::Headless);
    input = world.GetSystem<engine::Input>();
  }
  ~ControlSettingLinesTest() override {
    // The destructor's body runs before the members are destroyed, so the preferences let go of
    // the store while it still exists.
    engine::PlayerPrefs::Install(nullptr);
    engine::Log::SetEcho(true);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Press and release each get a frame of their own, so the interface sees a touch begin and then
  // end.
  void TapAt(glm::vec2 at) {
    input->TouchDown(0, at);
    Step();
    input->TouchUp(0, at);
    Step();
  }
  void Tap(const std::string& name) {
    const std::optional<glm::vec2> at = engine::WidgetLocator::Centre(world, name, 0);
    // A failed ASSERT leaves only this helper. The calling test carries on, with the failure
    // recorded.
    ASSERT_TRUE(at) << name;
    TapAt(*at);
  }
  // A tap at the given fraction of the slider's width.
  void TapSlider(const std::string& name, float fraction) {
    engine::RectTransform* rect = engine::EventSystem::Current()->FindWidget(name);
    ASSERT_TRUE(rect) << name;
    const engine::Rect r = rect->screenRect();
    // Counts from the left edge: on a slider that starts at x = 400 and is 200 wide, a fraction of
    // 0.5 taps x = 500, halfway up its height.
    TapAt({r.min.x + r.size.x * fraction, r.center().y});
  }
  // A widget that is not found counts as not shown, just like one that is inactive or has an
  // inactive parent.
  bool Shown(const std::string& name) const {
    engine::RectTransform* rect = engine::EventSystem::Current()->FindWidget(name);
    return rect && rect->gameObject().activeInHierarchy();
  }
  // Unlike Shown, this needs the widget to exist and to carry a Slider.
  float SliderValue(const std::string& name) const {
    return engine::EventSystem::Current()
        ->FindWidget(name)
        ->gameObject()
        .GetComponent<engine::Slider>()
        ->value();
  }

  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
  engine::Engine world{2};
  engine::Input* input = nullptr;
};

TEST_P(ControlSettingLinesTest, LinesStoreWhatTheyShowAndShowWhatIsStored) {
  // Stored before the scene loads, so the first checks prove that the panel shows what was saved
  // and not its defaults.
  engine::PlayerPrefs::SetFloat(ControlPreferences::SENSITIVITY, 2.0f);
  engine::PlayerPrefs::SetInt(engine::SceneResolution::SCENE_RESOLUTION, 1);
  world.LoadSceneNow(GetParam().scene);
  Step(2);
  Tap("settingBtn");
  // The switch has an On and an Off picture, and exactly one of them may show.
  EXPECT_TRUE(Shown("resolutionBtnOn") && !Shown("resolutionBtnOff")) << "the full scene stored";
  Tap("resolutionBtn");
  EXPECT_FALSE(engine::SceneResolution::Full());
  EXPECT_TRUE(Shown("resolutionBtnOff") && !Shown("resolutionBtnOn"));
  EXPECT_NEAR(SliderValue("sensitivitySlider"), 0.75f, 1e-4f) << "twice the rate is 3/4 along";
  // No dead zone was stored, so its slider has to rest at the zero end.
  EXPECT_NEAR(SliderValue("deadZoneSlider"), 0.0f, 1e-4f);

  Tap("handednessBtn");
  EXPECT_TRUE(ControlPreferences::LeftHanded());
  TapSlider("deadZoneSlider", 0.5f);
  // Values set by a tap come from a screen position, so they get a wider tolerance than those read
  // back from the store.
  EXPECT_NEAR(ControlPreferences::DeadZone(), 0.25f, 0.01f);
  TapSlider("sensitivitySlider", 0.5f);
  EXPECT_NEAR(ControlPreferences::Sensitivity(), 1.0f, 0.02f);
  // The second tap has to undo the first, which proves that the button toggles and stores the
  // change in both directions.
  Tap("handednessBtn");
  EXPECT_FALSE(ControlPreferences::LeftHanded());
}

// The scene numbers must match the indices used by RegisterScenes. The names become part of the
// test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(BothScenes, ControlSettingLinesTest,
                         ::testing::Values(SceneCase{"home", 0}, SceneCase{"battle", 1}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
