#include "content/home/SettingsPanel.h"

#include <string>

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "frontend/SettingManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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

}  // namespace

SettingManager& FillSettingsPanel(engine::SceneObject& panel) {
  auto& settings = panel.AddComponent<SettingManager>();
  settings.bmg = SwitchLine(panel, "bmg", "MUSIC", kFirstLineY);
  settings.sound = SwitchLine(panel, "sound", "SOUNDS", kFirstLineY - kLineSpacing);
  settings.saveBtn = &TextButton(panel, "saveBtn", {0.5f, 0.0f}, {0.0f, 60.0f}, {300.0f, 100.0f},
                                 "CLOSE", kCloseColour);
  return settings;
}

}  // namespace content
