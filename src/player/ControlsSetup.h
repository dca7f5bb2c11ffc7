#pragma once
// Keeps the battle's controls as the player set them: the joystick's dead zone, the view's turn
// rate and, for a left hand, the joystick area, the drag area and the HUD widgets over them
// mirrored left to right. Follows every change of the preferences, also one made mid-battle.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/ControlPreferences.h"

namespace engine {
class Joystick;
class RectTransform;
}  // namespace engine
class PlayerController;

class ControlsSetup : public engine::Behaviour {
 public:
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<PlayerController> player;
  // Laid out for a right hand; mirrored for a left one.
  std::vector<engine::Ref<engine::RectTransform>> mirrored;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Apply();

  std::vector<ControlPreferences::Layout> rightHanded_;
  float authoredTurnRate_ = 0.0f;  // degrees per pixel, as the scene made the fighter
  int appliedRevision_ = -1;
};
