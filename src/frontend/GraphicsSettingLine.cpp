/*
 * A press flips the choice kept by engine::SceneResolution, and the mark is drawn from that choice
 * both on a press and whenever the line is enabled.
 */
#include "frontend/GraphicsSettingLine.h"

#include "platform/render/SceneResolution.h"
#include "platform/ui/Button.h"

void GraphicsSettingLine::Awake() {
  if (resolutionBtn.btn) resolutionBtn.btn->onClick.AddListener([this] { SwitchResolution(); });
}

void GraphicsSettingLine::OnEnable() {
  resolutionBtn.Show(engine::SceneResolution::Full());
}

void GraphicsSettingLine::SwitchResolution() {
  const bool full = !engine::SceneResolution::Full();
  engine::SceneResolution::SetFull(full);
  resolutionBtn.Show(full);
}
