/*
 * Switches the two marks oppositely, skipping either one that is unset.
 */
#include "frontend/LineSetting.h"

#include "platform/core/SceneObject.h"

void LineSetting::Show(bool isOn) const {
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}
