#include "records/KillStatusLine.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

void KillStatusLine::Update() {
  if (!canvasGroup) return;
  // The group's opacity rests at 0 rather than going below it, so 0 is where the fade ends.
  if (canvasGroup->alpha() <= 0.0f) {
    gameObject().SetActive(false);
    return;
  }
  canvasGroup->SetAlpha(canvasGroup->alpha() - kFadeRate * engine::Time::deltaTime());
}
