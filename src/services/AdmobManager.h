#pragma once
// The one door to the advert network: a bottom banner, an interstitial and a rewarded advert
// kept loaded, earned rewards routed by reward id to the panel that asked, advert views and
// revenue sent to analytics, and the count of waves started since launch. It survives scene
// loads; a copy made when the home scene loads again removes itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "match/IAdvertGlue.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
}

class AdmobManager : public IAdvertGlue {
 public:
  // A failed load is tried again after this long, doubling up to the longest, so a network
  // that is down is not asked in a loop; a success starts again from the first (seconds).
  static constexpr float kFirstRetrySeconds = 1.0f;
  static constexpr float kLongestRetrySeconds = 60.0f;
  static constexpr const char* kKeyword = "game";
  static constexpr const char* kNotAvailable = "Ad Not Available";
  static constexpr int kRewardIdTeam = 0;
  static constexpr int kRewardIdBullets = 8;
  static constexpr int kRewardIdHealth = 9;
  static constexpr int kRewardIdRevive = 10;
  static constexpr int kRewardIdCollect = 11;

  static engine::Ref<AdmobManager> ins;

  std::string _adBannerId;
  std::string _adInterId;
  std::string _adRewardId;
  std::shared_ptr<engine::BannerView> _bannerView;
  std::shared_ptr<engine::FullScreenAd> interstitialAd;
  std::shared_ptr<engine::FullScreenAd> rewardedAd;
  // Reward id of the last rewarded request; each show grants the id it was started for.
  int rewardValue = 0;
  engine::Ref<engine::Text> debug_init;

  void LoadBannerAd() override;
  void DestroyBannerAd();
  void LoadInterstitialAd();
  void ShowInterAd() override;
  bool InterAdReady() const override;
  void LoadRewardedAd();
  void ShowRewardedAd(int rewardId) override;

  // The delay before the next retry of a kind whose loads keep failing.
  float interRetrySeconds() const { return inter_.retrySeconds; }
  float rewardRetrySeconds() const { return reward_.retrySeconds; }
  float bannerRetrySeconds() const { return banner_.retrySeconds; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // One advert kind's loading: at most one load under way or waiting to be retried.
  struct Loader {
    bool loading = false;
    float retrySeconds = kFirstRetrySeconds;
    engine::RoutineId retry = 0;
  };
  using Work = std::function<void(AdmobManager&)>;
  // A callable for the network's thread: it hands work to the main thread, where it runs only
  // while this component still exists.
  std::function<void(Work)> ToMainThread();
  engine::AdNetwork* Network() const;

  void OnInitComplete();
  void Subscribe(engine::FullScreenAd& ad, bool rewarded);
  std::function<void(const engine::AdValue*)> PaidOnce(
      void (AdmobManager::*paid)(std::optional<engine::AdValue>));
  void OnInterstitialLoaded(std::shared_ptr<engine::FullScreenAd> ad,
                            std::optional<engine::AdError> error);
  void OnRewardedLoaded(std::shared_ptr<engine::FullScreenAd> ad,
                        std::optional<engine::AdError> error);
  void OnBannerAdLoaded();
  void OnBannerAdLoadFailed();
  void OnBannerAdPaid(std::optional<engine::AdValue> value);
  void OnAdFullScreenContentOpened();
  void OnAdFullScreenContentClosed();
  void OnAdFullScreenContentFailed();
  void OnInterAdPaid(std::optional<engine::AdValue> value);
  void OnRewardAdFullScreenContentClose();
  void OnRewardAdFullScreenContentFailed();
  void OnRewardAdPaid(std::optional<engine::AdValue> value);
  // One rewarded show: the reward it was started for, granted at most once.
  struct RewardShow {
    int rewardId = 0;
    bool granted = false;
  };
  void OnRewardEarned(RewardShow& show);
  void OnReward(int rewardId);

  void Begin(Loader& loader);
  void Succeeded(Loader& loader);
  void Failed(Loader& loader, void (AdmobManager::*load)(), const char* format);
  engine::Routine RetryLoad(Loader* loader, void (AdmobManager::*load)(), float seconds);

  Loader inter_;
  Loader reward_;
  Loader banner_;
};
