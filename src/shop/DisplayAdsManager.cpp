/*
 * Counts down on screen whenever the panel is enabled, hides the panel, then shows an interstitial
 * only if the pacing still allows it.
 */
#include "shop/DisplayAdsManager.h"

#include "match/IAdvertGlue.h"
#include "match/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

void DisplayAdsManager::OnEnable() {
  StartCoroutine(ActiveCooldown());
}

engine::Routine DisplayAdsManager::ActiveCooldown() {
  for (const char* digit : {"3", "2", "1"}) {
    if (countNumber) countNumber->SetText(digit);
    co_await engine::WaitForSeconds{kStepSeconds};
  }
  // No wait follows, so the remaining steps run on in this same resumption.
  gameObject().SetActive(false);
  IAdvertGlue* glue = IAdvertGlue::ins.get();
  if (!glue) co_return;
  // Asked again: the countdown ran, and nothing else may have come up meanwhile.
  const bool fought = UIManager::ins && UIManager::ins->WaveFought();
  if (glue->interstitialPacing.Decide({glue->playCount, fought, true}) !=
      InterstitialPacing::Decision::Show)
    co_return;
  // The pacing's wait restarts before the advert is requested, whatever comes of that request.
  glue->interstitialPacing.Shown();
  glue->ShowInterAd();
}
