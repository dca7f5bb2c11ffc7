/*
 * Ties the left-hand switch and two sliders to ControlPreferences in both directions. Listeners
 * added in Awake convert and store what the player changes, and OnEnable shows the stored values
 * again.
 */
#include "frontend/ControlSettingLines.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "player/ControlPreferences.h"

void ControlSettingLines::Awake() {
  if (handednessBtn.btn) handednessBtn.btn->onClick.AddListener([this] { SwitchHandedness(); });
  if (deadZoneSlider)
    deadZoneSlider->onValueChanged.AddListener([](float slider) {
      ControlPreferences::SetDeadZone(ControlPreferences::DeadZoneForSlider(slider));
    });
  if (sensitivitySlider)
    sensitivitySlider->onValueChanged.AddListener([](float slider) {
      ControlPreferences::SetSensitivity(ControlPreferences::SensitivityForSlider(slider));
    });
}

void ControlSettingLines::OnEnable() {
  UpdateStatus();
}

void ControlSettingLines::UpdateStatus() {
  handednessBtn.Show(ControlPreferences::LeftHanded());
  // Set without notifying, so that showing a stored value does not run the listeners from Awake
  // and store it again after a trip through the slider's scale.
  if (deadZoneSlider)
    deadZoneSlider->SetValueWithoutNotify(
        ControlPreferences::SliderForDeadZone(ControlPreferences::DeadZone()));
  if (sensitivitySlider)
    sensitivitySlider->SetValueWithoutNotify(
        ControlPreferences::SliderForSensitivity(ControlPreferences::Sensitivity()));
}

void ControlSettingLines::SwitchHandedness() {
  const bool left = !ControlPreferences::LeftHanded();
  ControlPreferences::SetLeftHanded(left);
  handednessBtn.Show(left);
}
