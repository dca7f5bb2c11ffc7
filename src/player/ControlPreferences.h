#pragma once
// The player's control preferences, kept in the stored settings: which hand holds the joystick,
// the joystick's dead zone and the view's sensitivity, with the arithmetic that turns a settings
// slider into each value and mirrors the controls for a left hand.

#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

class ControlPreferences {
 public:
  static constexpr std::string_view HANDEDNESS = "HANDEDNESS";    // 0 right hand, 1 left hand
  static constexpr std::string_view DEADZONE = "DEADZONE";        // ring radii
  static constexpr std::string_view SENSITIVITY = "SENSITIVITY";  // times the authored turn rate

  // Past half the ring a thumb has too little travel left to steer with.
  static constexpr float kMaxDeadZone = 0.5f;  // ring radii
  // A quarter of the authored rate still turns round in one screen-wide drag; four times it
  // still lets a steady thumb hold a monster under the cross-hair.
  static constexpr float kMinSensitivity = 0.25f;
  static constexpr float kMaxSensitivity = 4.0f;

  // Stored values, read back within their range; one never stored reads as the default: right
  // hand, no dead zone, the authored sensitivity.
  static bool LeftHanded();
  static float DeadZone();
  static float Sensitivity();
  static void SetLeftHanded(bool left);
  static void SetDeadZone(float radii);
  static void SetSensitivity(float times);
  // Raised by every change, so that the controls on screen know to follow.
  static int revision() { return revision_; }

  // A slider's 0..1 and back. The dead zone is linear; the sensitivity is geometric, so the
  // middle of the slider is the authored rate and each end multiplies or divides it by four.
  static float DeadZoneForSlider(float slider);
  static float SliderForDeadZone(float radii);
  static float SensitivityForSlider(float slider);
  static float SliderForSensitivity(float times);

  // The rectangle's left-right mirror within its parent: anchors, pivot and offset reflected
  // about the parent's vertical centre line. Mirroring twice gives the rectangle back.
  struct Layout {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0.0f};
  };
  static Layout LayoutOf(const engine::RectTransform& rect);
  static Layout Mirrored(const Layout& layout);
  static void Apply(const Layout& layout, engine::RectTransform& rect);

 private:
  static float Stored(std::string_view key, float fallback, float min, float max);
  static int revision_;
};
