/*
 * Works out a run's coins and books them by one of two routes, which meet in Book. The free route
 * computes its amount from the kills at the click; the advert route only requests an advert, and
 * books rewardValue when RewardCollectAds is called.
 */
#include "shop/ResuftManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "match/DataManager.h"
#include "match/IAdvertGlue.h"
#include "match/RunKeeper.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "records/Leaderboard.h"

engine::Ref<ResuftManager> ResuftManager::ins;

namespace {

constexpr int kHomeScene = 0;

// Callers multiply in 64 bits first: 30,000,000 kills at 100 coins make 3,000,000,000, which would
// overflow an int and is cut to 2,147,483,647 here.
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

void ResuftManager::Awake() {
  ins = this;
  if (collectByAdsBtn) collectByAdsBtn->onClick.AddListener([this] { CollectAds(); });
  if (collectFreeBtn) collectFreeBtn->onClick.AddListener([this] { CollectFree(); });
}

void ResuftManager::Start() {
  // The caption says what the free collection will book, as the advert's label does.
  if (coinCollectValue) coinCollectValue->SetText("COLLECT " + std::to_string(FreeCoins(Kills())));
}

int ResuftManager::Kills() {
  return Leaderboard::ins ? Leaderboard::ins->killPlayerValue : 0;
}

// Seven kills give 7 * 100 + 100 = 800 coins.
int ResuftManager::FreeCoins(int kills) {
  return Saturate(int64_t{kills} * kCoinsPerKill + kCoinsPerRun);
}

int ResuftManager::AdvertCoins(int rewardValue) {
  return Saturate(int64_t{rewardValue} * kCoinsPerKill);
}

void ResuftManager::CollectAds() {
  if (IAdvertGlue::ins) IAdvertGlue::ins->ShowRewardedAd(kRewardIdCollect);
}

void ResuftManager::RewardCollectAds() {
  Book(AdvertCoins(rewardValue));
}

void ResuftManager::CollectFree() {
  Book(FreeCoins(Kills()));
}

void ResuftManager::Book(int coins) {
  if (booked_) return;
  // Set before the booking, so a later call returns without paying.
  booked_ = true;
  DataManager::BookRun(coins);
  RunKeeper::RunEnded();
  engine::LoadScene(kHomeScene);
}
