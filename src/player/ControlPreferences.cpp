/*
 * Reads and writes the stored settings, clamping the two numeric ones both on the way in and on
 * the way out, and converts those to and from slider positions. Each setter raises one shared
 * revision count, which a reader compares with the count it last applied. Mirroring works on plain
 * copies of a rectangle's layout; only Apply changes the rectangle itself.
 */
#include "player/ControlPreferences.h"

#include <algorithm>
#include <cmath>

#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

int ControlPreferences::revision_ = 0;

namespace {

float Clamp01(float value) {
  // std::clamp would hand NaN back, since comparisons with it are false, so it is caught first.
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

float ControlPreferences::Stored(std::string_view key, float fallback, float min, float max) {
  return std::clamp(engine::PlayerPrefs::GetFloat(key, fallback), min, max);
}

bool ControlPreferences::LeftHanded() {
  return engine::PlayerPrefs::GetInt(HANDEDNESS) == 1;
}

float ControlPreferences::DeadZone() {
  return Stored(DEADZONE, 0.0f, 0.0f, kMaxDeadZone);
}

float ControlPreferences::Sensitivity() {
  return Stored(SENSITIVITY, 1.0f, kMinSensitivity, kMaxSensitivity);
}

void ControlPreferences::SetLeftHanded(bool left) {
  engine::PlayerPrefs::SetInt(HANDEDNESS, left ? 1 : 0);
  ++revision_;
}

void ControlPreferences::SetDeadZone(float radii) {
  engine::PlayerPrefs::SetFloat(DEADZONE,
                                std::isnan(radii) ? 0.0f : std::clamp(radii, 0.0f, kMaxDeadZone));
  ++revision_;
}

void ControlPreferences::SetSensitivity(float times) {
  engine::PlayerPrefs::SetFloat(
      SENSITIVITY, std::isnan(times) ? 1.0f : std::clamp(times, kMinSensitivity, kMaxSensitivity));
  ++revision_;
}

float ControlPreferences::DeadZoneForSlider(float slider) {
  return Clamp01(slider) * kMaxDeadZone;
}

float ControlPreferences::SliderForDeadZone(float radii) {
  return Clamp01(radii / kMaxDeadZone);
}

float ControlPreferences::SensitivityForSlider(float slider) {
  // Equal slider steps multiply by equal factors: 0 gives 0.25, 0.5 gives 0.25 × 4 = 1, and 1
  // gives 0.25 × 16 = 4.
  return kMinSensitivity * std::pow(kMaxSensitivity / kMinSensitivity, Clamp01(slider));
}

float ControlPreferences::SliderForSensitivity(float times) {
  // Written as a negation so that NaN, like zero and negatives, never reaches the logarithm.
  if (!(times > 0.0f)) return 0.0f;
  return Clamp01(std::log(times / kMinSensitivity) / std::log(kMaxSensitivity / kMinSensitivity));
}

ControlPreferences::Layout ControlPreferences::LayoutOf(const engine::RectTransform& rect) {
  return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition};
}

ControlPreferences::Layout ControlPreferences::Mirrored(const Layout& layout) {
  Layout m = layout;
  // Minimum and maximum trade places as they reflect, which keeps them in order: 0.1 to 0.4
  // becomes 0.6 to 0.9.
  m.anchorMin.x = 1.0f - layout.anchorMax.x;
  m.anchorMax.x = 1.0f - layout.anchorMin.x;
  m.pivot.x = 1.0f - layout.pivot.x;
  m.anchoredPosition.x = -layout.anchoredPosition.x;
  return m;
}

void ControlPreferences::Apply(const Layout& layout, engine::RectTransform& rect) {
  rect.SetAnchors(layout.anchorMin, layout.anchorMax);
  rect.pivot = layout.pivot;
  rect.anchoredPosition = layout.anchoredPosition;
}
