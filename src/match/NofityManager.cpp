/*
 * Fills the popup's text before showing it, then leaves a coroutine to hide it; a text or popup
 * that is not assigned is skipped.
 */
#include "match/NofityManager.h"

#include "platform/ui/Text.h"

engine::Ref<NofityManager> NofityManager::ins;

void NofityManager::Awake() {
  ins = this;
}

void NofityManager::Display(const std::string& text) {
  if (textNofity) textNofity->SetText(text);
  if (nofityPopup) nofityPopup->SetActive(true);
  StartCoroutine(DeActive());
}

engine::Routine NofityManager::DeActive() {
  co_await engine::WaitForSeconds{kShowSeconds};
  if (nofityPopup) nofityPopup->SetActive(false);
}
