// The battle's touch controls on a real battle scene: a drag over the right of the screen turns
// the human fighter, the joystick over the lower left runs it and stops it on release, the HUD's
// buttons over the drag area keep their clicks, and the desktop window moves it by keys.
#include "content/battle/TouchControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "content/Content.h"
#include "content/battle/BattleScene.h"
#include "match/MatchTestScene.h"
#include "match/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/WidgetLocator.h"
#include "player/DynamicJoystick.h"
#include "player/FixedTouchField.h"
#include "player/PlayerController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Screen pixels of the 1920 x 1080 headless screen, one canvas unit each.
const glm::vec2 kOnTheJoystick{300.0f, 300.0f};
const glm::vec2 kOnTheDragArea{1300.0f, 500.0f};

class TouchControlsTest : public ::testing::Test {
 protected:
  void Load(bool moveByKey = false) {
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(settings.get());
    engine::PlayerPrefs::SetInt("FRISTPLAY", 3);  // no tutorial: the shop opens after a second
    content::InstallServices(world, content::Platform::Headless);
    input = world.GetSystem<engine::Input>();
    content::BattleSceneOptions options;
    options.moveByKey = moveByKey;
    world.RegisterScene(content::kBattleSceneIndex,
                        [options](engine::Scene& s) { content::BuildBattleScene(s, options); });
    world.LoadSceneNow(content::kBattleSceneIndex);
    world.Step(kFrame);
    fighter = PlayerController::ins.get();
    ASSERT_NE(fighter, nullptr);
  }
  ~TouchControlsTest() override {
    engine::PlayerPrefs::Install(nullptr);
    engine::Log::SetEcho(true);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  glm::vec2 Flat(glm::vec3 v) const { return {v.x, v.z}; }

  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
  engine::Engine world{3};
  engine::Input* input = nullptr;
  PlayerController* fighter = nullptr;
};

TEST_F(TouchControlsTest, DragOverTheRightOfTheScreenTurnsTheFighter) {
  Load();
  ASSERT_TRUE(fighter->fixedTouchField);
  const glm::vec3 facing = fighter->transform().forward();
  input->TouchDown(0, kOnTheDragArea);
  Step();
  input->TouchMove(0, kOnTheDragArea + glm::vec2(100.0f, 50.0f));
  Step(3);
  EXPECT_NEAR(fighter->cameraAngleX, 100.0f * fighter->moveScreenSpeed, 1e-3f);
  EXPECT_NEAR(fighter->cameraAngleY, -50.0f * fighter->moveScreenSpeed, 1e-3f);
  const float turned = glm::degrees(std::acos(glm::dot(facing, fighter->transform().forward())));
  EXPECT_NEAR(turned, 20.0f, 0.01f);
}

TEST_F(TouchControlsTest, JoystickOverTheLowerLeftRunsTheFighterAndReleaseStopsIt) {
  Load();
  ASSERT_TRUE(fighter->leftJoyStick);
  EXPECT_FALSE(fighter->isMoveByKey);
  input->TouchDown(0, kOnTheJoystick);
  Step();
  // Two ring radii up: the ring follows, the input is full forward.
  const glm::vec2 up = kOnTheJoystick + glm::vec2(0.0f, content::kJoystickRingSize);
  input->TouchMove(0, up);
  Step(20);
  EXPECT_NEAR(fighter->leftJoyStick->Vertical(), 1.0f, 1e-4f);
  const glm::vec2 run = Flat(fighter->rb->velocity());
  EXPECT_NEAR(glm::length(run), fighter->speed, 0.05f);
  EXPECT_NEAR(glm::dot(run / glm::length(run), Flat(fighter->transform().forward())), 1.0f, 1e-3f);
  input->TouchUp(0, up);
  Step(2);
  EXPECT_NEAR(glm::length(Flat(fighter->rb->velocity())), 0.0f, 0.05f);
}

TEST_F(TouchControlsTest, HudButtonsOverTheDragAreaKeepTheirClicks) {
  Load();
  const std::optional<glm::vec2> button = engine::WidgetLocator::Centre(world, "settingBtn", 0);
  ASSERT_TRUE(button);
  ASSERT_GT(button->x, 1920.0f * content::kJoystickAreaWidth) << "over the drag area";
  auto* drag = static_cast<FixedTouchField*>(fighter->fixedTouchField.get());
  drag->PointerId = 99;  // a press would overwrite it
  input->TouchDown(0, *button);
  Step();
  input->TouchUp(0, *button);
  Step();
  EXPECT_TRUE(UIManager::ins->settingPanel->activeSelf());
  EXPECT_EQ(drag->PointerId, 99);
}

TEST_F(TouchControlsTest, DesktopWindowMovesTheFighterByKeysWhileTheJoystickRests) {
  Load(/*moveByKey=*/true);
  EXPECT_TRUE(fighter->isMoveByKey);
  input->PressKey(engine::KeyCode::W);
  Step(40);  // the axis ramps up in a third of a second
  const glm::vec2 run = Flat(fighter->rb->velocity());
  EXPECT_NEAR(glm::length(run), fighter->speed, 0.05f);
}

}  // namespace
