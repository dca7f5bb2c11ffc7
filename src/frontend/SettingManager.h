#pragma once
// The settings panel: music and sounds switched on or off, each taking effect and stored the
// moment it is pressed, and a close button. Each scene has one; other screens open it by showing
// its object, and it refreshes its marks from the stored values whenever shown.

#include "frontend/LineSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

class SettingManager : public engine::Behaviour {
 public:
  static constexpr int kCloseSound = 6;  // sound index
  // What the panel stores: exactly 0 is on; any other stored value reads as off.
  static constexpr float kOn = 0.0f;
  static constexpr float kOff = 1.0f;

  LineSetting bmg;    // "BGM"
  LineSetting sound;  // "SOUNDFX"
  engine::Ref<engine::Button> saveBtn;

  void UpdateStatus();
  void SwitchBGM();
  void SwitchSound();
  void Save();

 protected:
  void Awake() override;
  void OnEnable() override;
};
