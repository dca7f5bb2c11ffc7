#include "content/battle/PausePanel.h"

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "match/PauseManager.h"
#include "match/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

// Canvas units (1920 x 1080 reference). The button sits in the top-right row, left of the
// monster book and settings buttons (110 units each, 20 apart, 40 from the edge).
constexpr vec2 kPauseButtonSize{110.0f, 110.0f};
constexpr vec2 kPauseButtonPosition{-40.0f - 2.0f * (110.0f + 20.0f), -40.0f};
constexpr vec2 kBoxSize{760.0f, 640.0f};
constexpr vec2 kWideButton{420.0f, 110.0f};
constexpr int kTitleFont = 72;

// Dims the frozen game and takes every press, so nothing under the panel is touched.
const vec4 kVeil{0.0f, 0.0f, 0.0f, 0.55f};
const vec4 kBoxColour{0.08f, 0.09f, 0.12f, 0.92f};
const vec4 kButtonColour{0.20f, 0.45f, 0.85f, 1.0f};
const vec4 kLeaveColour{0.75f, 0.22f, 0.18f, 1.0f};

}  // namespace

void BuildPausePanel(engine::SceneObject& canvas) {
  auto& pause = canvas.AddComponent<PauseManager>();
  pause.pauseBtn = &TextButton(canvas, "pauseBtn", {1.0f, 1.0f}, kPauseButtonPosition,
                               kPauseButtonSize, "II", kButtonColour);

  auto& veil = Panel(canvas, kPausePanelName, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kVeil);
  veil.Stretch();
  pause.pausePanel = &veil.gameObject();
  auto& box =
      Panel(veil.gameObject(), "PauseBox", {0.5f, 0.5f}, {0.0f, 0.0f}, kBoxSize, kBoxColour);
  Label(box.gameObject(), "PauseTitle", "PAUSED", kTitleFont, {0.5f, 1.0f}, {0.0f, -90.0f},
        {600.0f, 100.0f});
  pause.resumeBtn = &TextButton(box.gameObject(), "resumeBtn", {0.5f, 0.5f}, {0.0f, 40.0f},
                                kWideButton, "RESUME", kButtonColour);
  pause.pauseSettingBtn = &TextButton(box.gameObject(), "pauseSettingBtn", {0.5f, 0.5f},
                                      {0.0f, -90.0f}, kWideButton, "SETTINGS", kButtonColour);
  pause.leaveBtn = &TextButton(box.gameObject(), "leaveBtn", {0.5f, 0.5f}, {0.0f, -220.0f},
                               kWideButton, "LEAVE RUN", kLeaveColour);
  if (UIManager* ui = canvas.GetComponent<UIManager>()) pause.settingPanel = ui->settingPanel;
  pause.resultPanel = canvas.FindDescendant("resultPanel");
  veil.gameObject().SetActive(false);
}

}  // namespace content
