// The control preferences on the real battle: a left hand finds the joystick, the drag area and
// the thumb-side HUD widgets mirrored, also when switched mid-battle; the stored dead zone
// reaches the joystick and the sensitivity the view's turn rate.
#include "player/ControlsSetup.h"

#include <gtest/gtest.h>

#include <vector>

#include "LoadedBattle.h"
#include "content/battle/TouchControls.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "player/ControlPreferences.h"
#include "player/PlayerController.h"

namespace {

constexpr float kScreenWidth = 1920.0f;

class ControlsSetupTest : public battletest::LoadedBattle {
 protected:
  // Hidden widgets too (the ammo warning), which Find skips.
  engine::Rect ScreenRect(const char* name) const {
    for (engine::SceneObject* root : world.Roots())
      if (engine::SceneObject* o = root->FindDescendant(name))
        return o->GetComponent<engine::RectTransform>()->screenRect();
    ADD_FAILURE() << name << " is not in the scene";
    return {};
  }
  PlayerController& Fighter() const { return *PlayerController::ins; }
  // The stick's input after a press at the area's centre and a move by `offset` ring radii up.
  float StickAfter(float radii) {
    const glm::vec2 at = *Centre(content::kJoystickName);
    input->TouchDown(1, at);
    Step();
    input->TouchMove(1, at + glm::vec2(0.0f, radii * content::kJoystickRingSize * 0.5f));
    Step();
    const float v = Fighter().leftJoyStick->Vertical();
    input->TouchUp(1, at);
    Step();
    return v;
  }
};

TEST_F(ControlsSetupTest, LeftHandMirrorsTheControlsAndTheThumbSideHud) {
  engine::PlayerPrefs::SetInt(ControlPreferences::HANDEDNESS, 1);
  Load();
  const engine::Rect stick = ScreenRect(content::kJoystickName);
  EXPECT_NEAR(stick.min.x, kScreenWidth * (1.0f - content::kJoystickAreaWidth), 0.5f);
  EXPECT_NEAR(stick.max().x, kScreenWidth, 0.5f);
  const engine::Rect drag = ScreenRect(content::kDragAreaName);
  EXPECT_NEAR(drag.min.x, 0.0f, 0.5f);
  EXPECT_NEAR(drag.max().x, kScreenWidth * (1.0f - content::kJoystickAreaWidth), 0.5f);
  std::vector<float> leftHanded;
  for (const char* name : content::kMirroredHudWidgets)
    leftHanded.push_back(ScreenRect(name).center().x);
  const float gear = ScreenRect("settingBtn").center().x;

  ControlPreferences::SetLeftHanded(false);  // from the settings panel, mid-battle
  Step();
  EXPECT_NEAR(ScreenRect(content::kJoystickName).min.x, 0.0f, 0.5f);
  for (size_t i = 0; i < leftHanded.size(); ++i) {
    SCOPED_TRACE(content::kMirroredHudWidgets[i]);
    EXPECT_NEAR(ScreenRect(content::kMirroredHudWidgets[i]).center().x,
                kScreenWidth - leftHanded[i], 0.5f);
  }
  EXPECT_GT(ScreenRect("addAmmo").center().x, kScreenWidth / 2) << "right hand, right edge";
  EXPECT_EQ(ScreenRect("settingBtn").center().x, gear) << "a top corner moved";
}

TEST_F(ControlsSetupTest, StoredDeadZoneSilencesSmallPushesAndSensitivityScalesTheTurn) {
  engine::PlayerPrefs::SetFloat(ControlPreferences::DEADZONE, 0.3f);
  engine::PlayerPrefs::SetFloat(ControlPreferences::SENSITIVITY, 2.0f);
  Load();
  EXPECT_EQ(StickAfter(0.25f), 0.0f) << "inside the dead zone";
  EXPECT_NEAR(StickAfter(0.5f), 0.5f, 1e-3f) << "outside it the push reads as it is";
  EXPECT_NEAR(Fighter().moveScreenSpeed, 2.0f * 0.2f, 1e-6f);

  ControlPreferences::SetSensitivity(0.5f);
  ControlPreferences::SetDeadZone(0.0f);
  Step();
  EXPECT_NEAR(Fighter().moveScreenSpeed, 0.5f * 0.2f, 1e-6f) << "the rate compounded";
  EXPECT_NEAR(StickAfter(0.25f), 0.25f, 1e-3f);
}

}  // namespace
