/*
 * Offers to resume a stored run. Start shows the button only if a run loads, and a press stores
 * that run's map as the chosen one, marks the next battle as a continued one and loads it.
 */
#include "frontend/ContinueOffer.h"

#include <string>

#include "frontend/MapShop.h"
#include "match/RunKeeper.h"
#include "match/SavedRun.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void ContinueOffer::Awake() {
  if (continueBtn) continueBtn->onClick.AddListener([this] { Continue(); });
}

void ContinueOffer::Start() {
  const std::optional<SavedRun> run = SavedRun::Load();
  if (continueText && run) continueText->SetText("Continue wave " + std::to_string(run->wave));
  if (continueBtn) continueBtn->gameObject().SetActive(run.has_value());
}

void ContinueOffer::Continue() {
  // Loaded afresh, since the run seen in Start may be gone by now; the button is then hidden.
  const std::optional<SavedRun> run = SavedRun::Load();
  if (!run) {
    if (continueBtn) continueBtn->gameObject().SetActive(false);
    return;
  }
  engine::PlayerPrefs::SetInt(MapShop::CHOSENMAP, run->map);
  RunKeeper::ContinueNextBattle();
  engine::LoadScene(kBattleScene);
}
