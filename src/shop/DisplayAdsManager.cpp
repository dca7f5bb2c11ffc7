#include "shop/DisplayAdsManager.h"

#include "match/IAdvertGlue.h"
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
  gameObject().SetActive(false);
  if (IAdvertGlue::ins) IAdvertGlue::ins->ShowInterAd();
}
