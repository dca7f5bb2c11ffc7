/*
 * Loads, shows and reloads banner, interstitial and rewarded adverts, pays out rewards and reports
 * shows and revenue to analytics. Start initialises the network, and its completion loads the two
 * full-screen formats; the banner waits for its own call. Network callbacks do no work themselves:
 * they post it through ToMainThread, and the state here changes when the queue runs it. Each
 * format has a Loader with a loading flag, a pending retry and a back-off. Begin marks a load as
 * under way, Succeeded or Failed ends it, and a failure schedules the same load again.
 */
#include "services/AdmobManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "match/NofityManager.h"
#include "match/UIManager.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PersistentSingleton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/Text.h"
#include "shop/ResuftManager.h"
#include "shop/ReviveManager.h"

engine::Ref<AdmobManager> AdmobManager::ins;

namespace {

engine::AdRequest GameRequest() {
  return engine::AdRequest{{AdmobManager::kKeyword}};
}

void TraceAd(std::string_view format, std::string_view what) {
  if (!engine::Trace::enabled()) return;
  engine::Trace::Emit(engine::TraceEvent("ad").Str("format", format).Str("what", what));
}

void SendEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& params = {}) {
  if (auto* analytics = engine::Engine::Current()->GetSystem<engine::AnalyticsClient>())
    analytics->LogEvent(name, params);
}

// The trace records the report even when it carries no value; the analytics event needs one.
void SendPaid(std::string_view name, std::string_view format,
              const std::optional<engine::AdValue>& value) {
  TraceAd(format, "paid");
  if (!value) return;
  SendEvent(name, {{"ad_format", std::string(format)},
                   {"currency", value->currencyCode},
                   {"value", value->value}});
}

// The posted work runs after the network's callback has returned, so it carries a copy of the
// value instead of the pointer.
std::optional<engine::AdValue> Copy(const engine::AdValue* value) {
  if (!value) return std::nullopt;
  return *value;
}

// A panel's reward counts only while the panel is on screen.
template <class Panel>
Panel* ShownPanel(engine::SceneObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  return object->GetComponent<Panel>();
}

}  // namespace

void AdmobManager::Awake() {
  // A copy that fails the claim returns here and leaves IAdvertGlue::ins as it was.
  if (!engine::ClaimPersistentSingleton(*this, ins)) return;
  IAdvertGlue::ins = this;
}

void AdmobManager::Start() {
  // A copy that lost the claim is on its way out.
  if (ins.get() != this || !Network()) return;
  auto post = ToMainThread();
  Network()->Initialize([post] { post([](AdmobManager& m) { m.OnInitComplete(); }); });
}

// Null when the engine has no such system, so Start and the load methods test it before going on.
engine::AdNetwork* AdmobManager::Network() const {
  return engine::Engine::Current()->GetSystem<engine::AdNetwork>();
}

// The returned function only queues the work. The Ref is tested when the work runs, not when it is
// posted, so a report that arrives after the manager is gone is dropped.
std::function<void(AdmobManager::Work)> AdmobManager::ToMainThread() {
  engine::Ref<AdmobManager> self(this);
  engine::MainThreadQueue* queue = &engine::Engine::Current()->mainThread();
  return [self, queue](Work work) {
    queue->Post([self, work = std::move(work)] {
      if (self) work(*self);
    });
  };
}

void AdmobManager::OnInitComplete() {
  if (debug_init) debug_init->SetText("InitAdCompelete");
  TraceAd("network", "ready");
  LoadInterstitialAd();
  LoadRewardedAd();
}

// ---- loading and its back-off ----

void AdmobManager::Begin(Loader& loader) {
  loader.loading = true;
  // A load asked for during the wait takes the place of the pending retry; otherwise the retry
  // would start a second one later. A handle of 0 means that no retry is waiting.
  if (loader.retry) StopCoroutine(std::exchange(loader.retry, 0));
}

void AdmobManager::Succeeded(Loader& loader) {
  loader.loading = false;
  // One success ends the back-off, so the next failure waits the shortest time again.
  loader.retrySeconds = kFirstRetrySeconds;
}

void AdmobManager::Failed(Loader& loader, void (AdmobManager::*load)(), const char* format) {
  loader.loading = false;
  engine::Log::Line(std::string(format) + " advert failed to load; next try in " +
                    std::to_string(static_cast<int>(loader.retrySeconds)) + " s");
  // Uses the present wait and doubles it afterwards: with a first wait of w, failures in a row
  // wait w, 2w, 4w and so on, up to kLongestRetrySeconds.
  loader.retry = StartCoroutine(RetryLoad(&loader, load, loader.retrySeconds));
  loader.retrySeconds = std::min(loader.retrySeconds * 2.0f, kLongestRetrySeconds);
}

engine::Routine AdmobManager::RetryLoad(Loader* loader, void (AdmobManager::*load)(),
                                        float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // Cleared before the load, because the load calls Begin, which would otherwise stop the very
  // coroutine it is running in.
  loader->retry = 0;
  (this->*load)();
}

// ---- banner ----

void AdmobManager::LoadBannerAd() {
  if (!Network()) return;
  // There is no test for a load under way, as the full-screen formats have: each call replaces the
  // banner. Destroying the old one also cancels its retry and clears the loading flag.
  if (_bannerView) DestroyBannerAd();
  Begin(banner_);
  _bannerView = Network()->CreateBanner(_adBannerId);
  auto post = ToMainThread();
  // The handlers are attached before Load is called, so no outcome can come before there is
  // something to receive it.
  _bannerView->onLoadFailed = [post](const engine::AdError&) {
    post([](AdmobManager& m) { m.OnBannerAdLoadFailed(); });
  };
  _bannerView->onLoaded = [post] { post([](AdmobManager& m) { m.OnBannerAdLoaded(); }); };
  _bannerView->onPaid = [post](const engine::AdValue* value) {
    post([value = Copy(value)](AdmobManager& m) { m.OnBannerAdPaid(value); });
  };
  TraceAd("Banner", "load");
  _bannerView->Load(GameRequest());
}

void AdmobManager::DestroyBannerAd() {
  // Done before the null check, so a waiting retry is cancelled even when there is no banner to
  // destroy.
  if (banner_.retry) StopCoroutine(std::exchange(banner_.retry, 0));
  banner_.loading = false;
  if (!_bannerView) return;
  _bannerView->Destroy();
  _bannerView = nullptr;
  TraceAd("Banner", "destroyed");
}

void AdmobManager::OnBannerAdLoaded() {
  Succeeded(banner_);
  TraceAd("Banner", "loaded");
}

void AdmobManager::OnBannerAdLoadFailed() {
  // A banner taken down while its load was under way is not tried again.
  if (!_bannerView) return;
  TraceAd("Banner", "failed");
  // The failed banner stays in _bannerView until the retry, where LoadBannerAd destroys it and
  // creates a new one.
  Failed(banner_, &AdmobManager::LoadBannerAd, "banner");
}

void AdmobManager::OnBannerAdPaid(std::optional<engine::AdValue> value) {
  SendPaid("BANNER_PAID", "Banner", value);
}

// ---- interstitial ----

void AdmobManager::LoadInterstitialAd() {
  if (!Network() || inter_.loading) return;
  // Unlike the rewarded load, this drops a held advert even if it could still be shown.
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd = nullptr;
  }
  Begin(inter_);
  auto post = ToMainThread();
  TraceAd("Inter", "load");
  Network()->LoadInterstitial(_adInterId, GameRequest(), [post](auto ad, auto error) {
    post([ad, error](AdmobManager& m) { m.OnInterstitialLoaded(ad, error); });
  });
}

void AdmobManager::OnInterstitialLoaded(std::shared_ptr<engine::FullScreenAd> ad,
                                        std::optional<engine::AdError> error) {
  // Either sign counts as a failure: no advert, or an error reported along with one.
  if (!ad || error) {
    TraceAd("Inter", "failed");
    Failed(inter_, &AdmobManager::LoadInterstitialAd, "interstitial");
    return;
  }
  Succeeded(inter_);
  TraceAd("Inter", "loaded");
  engine::Log::Line("Interstitial ad loaded with response : " + ad->ResponseInfo());
  interstitialAd = std::move(ad);
  Subscribe(*interstitialAd, false);
}

void AdmobManager::Subscribe(engine::FullScreenAd& ad, bool rewarded) {
  auto post = ToMainThread();
  // Rewarded adverts get no opened handler: their show event is sent when the reward is earned,
  // while an interstitial's is sent when it opens.
  if (rewarded) {
    ad.onClosed = [post] { post([](AdmobManager& m) { m.OnRewardAdFullScreenContentClose(); }); };
    ad.onFailedToShow = [post](const engine::AdError&) {
      post([](AdmobManager& m) { m.OnRewardAdFullScreenContentFailed(); });
    };
    ad.onPaid = PaidOnce(&AdmobManager::OnRewardAdPaid);
    return;
  }
  ad.onOpened = [post] { post([](AdmobManager& m) { m.OnAdFullScreenContentOpened(); }); };
  ad.onClosed = [post] { post([](AdmobManager& m) { m.OnAdFullScreenContentClosed(); }); };
  ad.onFailedToShow = [post](const engine::AdError&) {
    post([](AdmobManager& m) { m.OnAdFullScreenContentFailed(); });
  };
  ad.onPaid = PaidOnce(&AdmobManager::OnInterAdPaid);
}

std::function<void(const engine::AdValue*)> AdmobManager::PaidOnce(
    void (AdmobManager::*paid)(std::optional<engine::AdValue>)) {
  auto post = ToMainThread();
  // Shared, because the returned function and the work it posts are copied and all copies must see
  // the same flag. Subscribe asks for a new function per advert, so each advert has its own flag.
  auto counted = std::make_shared<bool>(false);
  return [post, counted, paid](const engine::AdValue* value) {
    post([counted, paid, value = Copy(value)](AdmobManager& m) {
      // An advert is shown once, so a second revenue report for it would count money twice.
      if (std::exchange(*counted, true)) return;
      (m.*paid)(value);
    });
  };
}

bool AdmobManager::InterAdReady() const {
  return interstitialAd && interstitialAd->CanShow();
}

void AdmobManager::ShowInterAd() {
  if (!InterAdReady()) {
    // Nothing is shown this time; the load only prepares an advert for a later call.
    LoadInterstitialAd();
    return;
  }
  TraceAd("Inter", "show");
  // The advert stays in interstitialAd while it plays; the closed or failed report then destroys
  // it and loads the next. The empty callback is there because an interstitial earns no reward.
  interstitialAd->Show({});
}

void AdmobManager::OnAdFullScreenContentOpened() {
  TraceAd("Inter", "opened");
  SendEvent("INTER_SHOW");
}

void AdmobManager::OnAdFullScreenContentClosed() {
  TraceAd("Inter", "closed");
  LoadInterstitialAd();
}

void AdmobManager::OnAdFullScreenContentFailed() {
  TraceAd("Inter", "show failed");
  LoadInterstitialAd();
}

void AdmobManager::OnInterAdPaid(std::optional<engine::AdValue> value) {
  SendPaid("INTER_PAID", "Inter", value);
}

// ---- rewarded ----

void AdmobManager::LoadRewardedAd() {
  if (!Network() || reward_.loading) return;
  // A ready advert is kept, so the repeated calls from the close and failure reports cannot throw
  // away one that was loaded meanwhile.
  if (rewardedAd && rewardedAd->CanShow()) return;
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd = nullptr;
  }
  Begin(reward_);
  auto post = ToMainThread();
  TraceAd("Reward", "load");
  Network()->LoadRewarded(_adRewardId, GameRequest(), [post](auto ad, auto error) {
    post([ad, error](AdmobManager& m) { m.OnRewardedLoaded(ad, error); });
  });
}

void AdmobManager::OnRewardedLoaded(std::shared_ptr<engine::FullScreenAd> ad,
                                    std::optional<engine::AdError> error) {
  if (!ad || error) {
    TraceAd("Reward", "failed");
    Failed(reward_, &AdmobManager::LoadRewardedAd, "rewarded");
    return;
  }
  Succeeded(reward_);
  TraceAd("Reward", "loaded");
  engine::Log::Line("Rewarded ad loaded with response : " + ad->ResponseInfo());
  rewardedAd = std::move(ad);
  Subscribe(*rewardedAd, true);
}

void AdmobManager::ShowRewardedAd(int rewardId) {
  // Holds only the latest request, including one that could not be shown; the payout reads the id
  // kept in its own RewardShow.
  rewardValue = rewardId;
  if (!rewardedAd || !rewardedAd->CanShow()) {
    // No advert means no reward: the player gets a notice, and a load starts unless one is already
    // under way.
    LoadRewardedAd();
    if (NofityManager::ins)
      NofityManager::ins->Display(kNotAvailable);
    else
      engine::Log::Line(std::string(kNotAvailable) + " (no notice on this screen)");
    return;
  }
  // The show keeps its own reward: an earned report that comes late, after the player has
  // started another show, still pays the reward it was watched for.
  auto show = std::make_shared<RewardShow>(RewardShow{rewardId});
  auto post = ToMainThread();
  TraceAd("Reward", "show");
  rewardedAd->Show([post, show] { post([show](AdmobManager& m) { m.OnRewardEarned(*show); }); });
  // The next one loads while this one plays: a close report that never comes must not leave
  // the player's next press with nothing.
  rewardedAd = nullptr;
  // Must follow the clearing of rewardedAd: with the playing advert still held, the load would
  // either return early or destroy it.
  LoadRewardedAd();
}

void AdmobManager::OnRewardEarned(RewardShow& show) {
  // The flag is set before anything is paid and belongs to one show, so a repeated report pays
  // nothing while another show with the same id still pays.
  if (std::exchange(show.granted, true)) {
    engine::Log::Line("reward " + std::to_string(show.rewardId) +
                      " dropped: its show already paid once");
    return;
  }
  TraceAd("Reward", "earned");
  SendEvent("REWARD_SHOW");
  OnReward(show.rewardId);
}

void AdmobManager::OnRewardAdFullScreenContentClose() {
  TraceAd("Reward", "closed");
  // ShowRewardedAd has already begun the next load, so this does nothing while that load runs or
  // once its advert is ready. If it failed, this tries again at once and cancels the waiting
  // retry.
  LoadRewardedAd();
}

void AdmobManager::OnRewardAdFullScreenContentFailed() {
  TraceAd("Reward", "show failed");
  LoadRewardedAd();
}

void AdmobManager::OnRewardAdPaid(std::optional<engine::AdValue> value) {
  SendPaid("REWARD_PAID", "Reward", value);
}

// Pays by id. The team, bullet and health rewards need only the UIManager; the revive and collect
// rewards also need their panel to be on screen at this moment, or the reward is logged as
// dropped.
void AdmobManager::OnReward(int rewardId) {
  engine::Log::Line("Test");
  UIManager* ui = UIManager::ins.get();
  auto dropped = [rewardId] {
    engine::Log::Line("reward " + std::to_string(rewardId) +
                      " dropped: the screen that asked for it is gone");
  };
  switch (rewardId) {
    case kRewardIdTeam:
    case kRewardIdBullets:
    case kRewardIdHealth:
      if (!ui) return dropped();
      if (rewardId == kRewardIdTeam) ui->RewardAddTeam();
      if (rewardId == kRewardIdBullets) ui->RewardAddBullet();
      if (rewardId == kRewardIdHealth) ui->RewardAddHeath();
      return;
    case kRewardIdRevive:
      // A missing UIManager, an unset panel and a hidden panel all end as null here, and so does a
      // panel object without the component.
      if (auto* revive = ShownPanel<ReviveManager>(ui ? ui->revivePanel.get() : nullptr))
        return revive->RewardRevive();
      return dropped();
    case kRewardIdCollect:
      // This panel is reached through its own singleton, so it does not depend on the UIManager.
      if (auto* result = ShownPanel<ResuftManager>(
              ResuftManager::ins ? &ResuftManager::ins->gameObject() : nullptr))
        return result->RewardCollectAds();
      return dropped();
    // An unknown id pays nothing and logs no drop, though its show event has already been sent.
    default:
      return;
  }
}
