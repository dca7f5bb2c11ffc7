#include "shop/ReviveManager.h"

#include "match/IAdvertGlue.h"
#include "match/RunKeeper.h"
#include "match/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "player/PlayerController.h"

namespace {
constexpr int kHomeScene = 0;
}

void ReviveManager::Awake() {
  if (reviveBtn) reviveBtn->onClick.AddListener([this] { Revive(); });
  if (skip) skip->onClick.AddListener([this] { Skip(); });
}

void ReviveManager::OnEnable() {
  if (UIManager::ins) UIManager::ins->isRevive = true;
}

void ReviveManager::Revive() {
  if (IAdvertGlue::ins) IAdvertGlue::ins->ShowRewardedAd(kRewardIdRevive);
}

void ReviveManager::RewardRevive() {
  if (playerController) playerController->OnRevive();
  if (UIManager::ins) UIManager::ins->isRevive = false;
  gameObject().SetActive(false);
}

void ReviveManager::Skip() {
  // Over from here: an app killed on the results must not offer the fallen run again.
  RunKeeper::RunEnded();
  if (!resultPanel) {
    engine::LoadScene(kHomeScene);
    return;
  }
  // The run is over: the results stay up with the monsters held still until a collection.
  gameObject().SetActive(false);
  resultPanel->SetActive(true);
}
