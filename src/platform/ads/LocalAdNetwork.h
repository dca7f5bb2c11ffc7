#pragma once
// The advert network that runs on this machine: loads answer after a set time with an advert or
// "no fill", full-screen adverts are a "Test advert" screen over the game, a rewarded advert
// pays only when watched to its end, the banner is a strip along the bottom. Time is the
// frame's, so a headless run replays; callbacks run on the network's own thread, as a real
// client's would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdScreens.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/LocalFullScreenAd.h"

namespace engine {

class LocalBannerView;

class LocalAdNetwork : public AdNetwork {
 public:
  struct Settings {
    float loadSeconds = 1.0f;        // a load's answer comes this long after the request
    float advertSeconds = 5.0f;      // a full-screen advert plays this long
    float closeAfterSeconds = 3.0f;  // an interstitial's close button shows after this long
    // Nobody is there to press close (headless): an interstitial and an earned rewarded advert
    // close at their end, a skipped rewarded advert after skipAfterSeconds.
    bool closesItself = false;
    float skipAfterSeconds = 1.0f;
    bool fill = true;  // loads bring an advert
    bool earn = true;  // with closesItself: a rewarded advert is watched to its end
  };

  // Revenue reports, in millionths of the currency unit.
  static constexpr const char* kCurrency = "USD";
  static constexpr long long kBannerValue = 1200;
  static constexpr long long kInterstitialValue = 15000;
  static constexpr long long kRewardedValue = 25000;

  explicit LocalAdNetwork(Settings settings);
  ~LocalAdNetwork() override;

  // Faults a real network shows now and then, so its callers can be tried against them.
  struct Faults {
    bool failShows = false;          // a show reports a failure instead of playing
    bool dropClose = false;          // the close report never comes
    bool repeatReports = false;      // earned and paid reports come twice
    bool earnAfterClose = false;     // the earned report is held until after the close report
    bool earnAfterNextShow = false;  // ... until the next full-screen advert has begun
  };

  void SetFill(bool fill) { settings_.fill = fill; }
  void SetFaults(Faults faults) { faults_ = faults; }
  void SetEarn(bool earn) { settings_.earn = earn; }
  const Settings& settings() const { return settings_; }
  bool showing() const { return static_cast<bool>(showing_.ad); }
  // The close button of the advert on screen.
  void Close();

  // ---- AdNetwork ----
  void Initialize(std::function<void()> onComplete) override;
  void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                        LoadCallback onLoaded) override;
  void LoadRewarded(const std::string& unitId, const AdRequest& request,
                    LoadCallback onLoaded) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) override;
  void OnFrameStart(float deltaTime) override;

  // ---- for the network's adverts and banners ----
  void Present(LocalFullScreenAd& ad, std::function<void()> onEarned);
  void ReportShowFailure(LocalFullScreenAd& ad, const std::string& reason);
  void RequestBanner(LocalBannerView& banner);
  void ForgetBanner(LocalBannerView& banner);

 private:
  struct PendingLoad {
    double dueAt;
    LocalFullScreenAd::Format format;
    std::string unitId;
    LoadCallback onLoaded;
  };
  struct PendingBanner {
    double dueAt;
    LocalBannerView* banner;
  };
  struct Showing {
    std::shared_ptr<LocalFullScreenAd> ad;
    std::function<void()> onEarned;
    AdvertScreen screen;
    float elapsed = 0.0f;
    bool earned = false;
  };

  void Load(LocalFullScreenAd::Format format, const std::string& unitId, LoadCallback onLoaded);
  void AnswerLoads();
  void AnswerBanners();
  void Play(float deltaTime);
  void UpdateScreen();
  // Callbacks wait here for the frame's batch to the worker.
  void Queue(std::function<void()> job) { outbox_.push_back(std::move(job)); }
  // A report the network may send more than once.
  void QueueReport(const std::function<void()>& job);
  void Earn(const std::function<void()>& onEarned);

  Settings settings_;
  Faults faults_;
  double clock_ = 0.0;
  std::vector<PendingLoad> loads_;
  std::vector<PendingBanner> banners_;
  Showing showing_;
  std::vector<std::function<void()>> outbox_;
  std::function<void()> heldEarned_;  // earnAfterNextShow: the closed show's earned report
  AdWorker worker_;
};

}  // namespace engine
