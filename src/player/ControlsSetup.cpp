/*
 * Records the right-handed layouts and the authored turn rate once in Start, then applies the
 * preferences again whenever their revision differs from the last one applied. Apply works from
 * those records, not from the current values, so repeated changes do not compound.
 */
#include "player/ControlsSetup.h"

#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"

void ControlsSetup::Start() {
  // An unset rectangle still takes a slot, so one index serves both lists.
  for (const auto& rect : mirrored)
    rightHanded_.push_back(rect ? ControlPreferences::LayoutOf(*rect)
                                : ControlPreferences::Layout{});
  if (player) authoredTurnRate_ = player->moveScreenSpeed;
  Apply();
}

void ControlsSetup::Update() {
  if (appliedRevision_ != ControlPreferences::revision()) Apply();
}

void ControlsSetup::Apply() {
  appliedRevision_ = ControlPreferences::revision();
  if (joystick) joystick->deadZone = ControlPreferences::DeadZone();
  if (player) player->moveScreenSpeed = authoredTurnRate_ * ControlPreferences::Sensitivity();
  const bool left = ControlPreferences::LeftHanded();
  for (size_t i = 0; i < mirrored.size(); ++i) {
    if (!mirrored[i]) continue;
    const auto& layout = rightHanded_[i];
    ControlPreferences::Apply(left ? ControlPreferences::Mirrored(layout) : layout, *mirrored[i]);
  }
}
