#pragma once
// The settings panel's control lines, beside its music and sound switches: the left-hand
// switch and the joystick dead zone and view sensitivity sliders. Each change is stored at once
// and followed by the battle's controls; the lines show the stored values whenever the panel
// opens.

#include "frontend/LineSetting.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Slider;
}

class ControlSettingLines : public engine::Behaviour {
 public:
  LineSetting handednessBtn;                      // on: left-handed, the joystick on the right
  engine::Ref<engine::Slider> deadZoneSlider;     // 0..1
  engine::Ref<engine::Slider> sensitivitySlider;  // 0..1, the authored rate in the middle

  // Shows the stored values without storing anything.
  void UpdateStatus();
  void SwitchHandedness();

 protected:
  void Awake() override;
  void OnEnable() override;
};
