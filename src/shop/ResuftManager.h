#pragma once
// The result panel that ends a run: books the run's coins into the stored total, for free or
// multiplied by watching an advert, counts the finished run and returns to the home screen.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ResuftManager : public engine::Behaviour {
 public:
  static constexpr int kRewardIdCollect = 11;
  static constexpr int kCoinsPerKill = 100;
  static constexpr int kCoinsPerRun = 100;  // what a run without kills still earns

  // The battle's one result panel, once it has been shown.
  static engine::Ref<ResuftManager> ins;

  engine::Ref<engine::Text> adsCollectValue;
  engine::Ref<engine::Text> coinCollectValue;
  engine::Ref<engine::Button> collectByAdsBtn;
  engine::Ref<engine::Button> collectFreeBtn;
  // What the advert collection books, in hundreds of coins; 0 until the reward slide sets it.
  int rewardValue = 0;

  void CollectAds();
  // The advert glue's reward 11.
  void RewardCollectAds();
  void CollectFree();

  // The free collection for a kill count; both amounts saturate at the 32-bit limit.
  static int FreeCoins(int kills);
  static int AdvertCoins(int rewardValue);
  // The human fighter's kills this run (0 without a leaderboard).
  static int Kills();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Books once: a click and a reward in the same frame must not pay the run twice.
  void Book(int coins);
  bool booked_ = false;
};
