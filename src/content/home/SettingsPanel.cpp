#include "content/home/SettingsPanel.h"

#include <string>

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "frontend/ControlSettingLines.h"
#include "frontend/GraphicsSettingLine.h"
#include "frontend/SettingManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

constexpr vec2 kSwitchSize{220.0f, 90.0f};
constexpr int kLineFont = 48;
const vec4 kOnColour{0.25f, 0.70f, 0.35f, 1.0f};
const vec4 kOffColour{0.40f, 0.40f, 0.45f, 1.0f};
const vec4 kCloseColour{0.20f, 0.45f, 0.85f, 1.0f};
// Tall enough for the six lines and the close button under the title, with a margin to the
// screen's edges.
constexpr float kPanelHeight = 1040.0f;
constexpr float kCloseY = 40.0f;  // from the panel's bottom
// As wide as the caption and switch of a line together: a thumb's drag has room to be precise.
constexpr vec2 kSliderSize{440.0f, 60.0f};
const vec4 kSliderBack{0.15f, 0.15f, 0.18f, 1.0f};
const vec4 kSliderFill{0.20f, 0.45f, 0.85f, 1.0f};

// A caption on the left, the switch on the right showing "ON" or "OFF".
LineSetting SwitchLine(engine::SceneObject& panel, const std::string& name,
                       const std::string& caption, float y) {
  Label(panel, name + "Caption", caption, kLineFont, {0.5f, 0.5f}, {-180.0f, y}, {420.0f, 70.0f})
      .alignment = engine::TextAnchor::MiddleLeft;
  auto& rect = Panel(panel, name, {0.5f, 0.5f}, {220.0f, y}, kSwitchSize, kOffColour);
  LineSetting line;
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  button.image = rect.gameObject().GetComponent<engine::Image>();
  line.btn = &button;
  auto& on =
      Panel(rect.gameObject(), name + "On", {0.5f, 0.5f}, {0.0f, 0.0f}, kSwitchSize, kOnColour);
  on.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  Label(on.gameObject(), name + "OnText", "ON", kLineFont, {0.5f, 0.5f}, {0.0f, 0.0f}, kSwitchSize);
  line.on = &on.gameObject();
  auto& off = Label(rect.gameObject(), name + "Off", "OFF", kLineFont, {0.5f, 0.5f}, {0.0f, 0.0f},
                    kSwitchSize);
  line.off = &off.gameObject();
  return line;
}

// A caption on the left and, right of it, a bar pressed or dragged to its value.
engine::Slider& SliderLine(engine::SceneObject& panel, const std::string& name,
                           const std::string& caption, float y) {
  Label(panel, name + "Caption", caption, kLineFont, {0.5f, 0.5f}, {-250.0f, y}, {420.0f, 70.0f})
      .alignment = engine::TextAnchor::MiddleLeft;
  auto& rect = Panel(panel, name, {0.5f, 0.5f}, {220.0f, y}, kSliderSize, kSliderBack);
  auto& area = Rect(rect.gameObject(), name + "FillArea", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  area.Stretch();
  auto& fill = Panel(area.gameObject(), name + "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                     kSliderFill);
  // Full height; the slider moves its right edge.
  fill.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  fill.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  auto& slider = rect.gameObject().AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  return slider;
}

void AddControlLines(engine::SceneObject& panel) {
  auto& lines = panel.AddComponent<ControlSettingLines>();
  lines.handednessBtn =
      SwitchLine(panel, "handednessBtn", "LEFT-HANDED", kFirstLineY - 2 * kLineSpacing);
  lines.deadZoneSlider =
      &SliderLine(panel, "deadZoneSlider", "STICK DEAD ZONE", kFirstLineY - 3 * kLineSpacing);
  lines.sensitivitySlider =
      &SliderLine(panel, "sensitivitySlider", "VIEW SPEED", kFirstLineY - 4 * kLineSpacing);
}

void AddGraphicsLine(engine::SceneObject& panel) {
  panel.AddComponent<GraphicsSettingLine>().resolutionBtn =
      SwitchLine(panel, "resolutionBtn", "SHARP 3D", kFirstLineY - 5 * kLineSpacing);
}

}  // namespace

SettingManager& FillSettingsPanel(engine::SceneObject& panel) {
  if (auto* rect = panel.GetComponent<engine::RectTransform>()) rect->sizeDelta.y = kPanelHeight;
  auto& settings = panel.AddComponent<SettingManager>();
  settings.bmg = SwitchLine(panel, "bmg", "MUSIC", kFirstLineY);
  settings.sound = SwitchLine(panel, "sound", "SOUNDS", kFirstLineY - kLineSpacing);
  settings.saveBtn = &TextButton(panel, "saveBtn", {0.5f, 0.0f}, {0.0f, kCloseY}, {300.0f, 100.0f},
                                 "CLOSE", kCloseColour);
  AddControlLines(panel);
  AddGraphicsLine(panel);
  return settings;
}

}  // namespace content
