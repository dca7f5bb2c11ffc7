/*
 * Plays the part of an advert network on a clock driven by frame time. Requests wait in lists
 * until they are due; OnFrameStart answers those, moves the advert on screen forward and then
 * passes the queued callbacks to the worker as one batch. Screens are thus changed in the frame
 * step, while the game's callbacks run on the worker thread. showing_ holds the single advert on
 * screen, and the fault switches drop, repeat or delay its reports.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/ads/LocalBannerView.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {

using Format = LocalFullScreenAd::Format;

LocalAdNetwork::LocalAdNetwork(Settings settings) : settings_(settings) {}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  Queue(std::move(onComplete));
}

void LocalAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                      LoadCallback onLoaded) {
  Load(Format::Interstitial, unitId, std::move(onLoaded));
}

void LocalAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest&,
                                  LoadCallback onLoaded) {
  Load(Format::Rewarded, unitId, std::move(onLoaded));
}

void LocalAdNetwork::Load(Format format, const std::string& unitId, LoadCallback onLoaded) {
  loads_.push_back({clock_ + settings_.loadSeconds, format, unitId, std::move(onLoaded)});
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unitId) {
  return std::make_shared<LocalBannerView>(*this, unitId);
}

void LocalAdNetwork::RequestBanner(LocalBannerView& banner) {
  // A repeated request replaces the waiting one and restarts its delay, so the banner is answered
  // once.
  ForgetBanner(banner);
  banners_.push_back({clock_ + settings_.loadSeconds, &banner});
}

// The list holds plain pointers, so a banner that goes away must be taken out here before it next
// comes due.
void LocalAdNetwork::ForgetBanner(LocalBannerView& banner) {
  std::erase_if(banners_, [&](const PendingBanner& p) { return p.banner == &banner; });
}

void LocalAdNetwork::OnFrameStart(float deltaTime) {
  clock_ += deltaTime;
  AnswerLoads();
  AnswerBanners();
  Play(deltaTime);
  // The outbox is emptied before the batch runs, so the jobs being run are not in it when a
  // callback leads to new ones.
  worker_.RunBatch(std::exchange(outbox_, {}));
}

void LocalAdNetwork::AnswerLoads() {
  std::vector<PendingLoad> due;
  // Loads still waiting move to the front and due ones to the back, both in request order. At
  // clock 2.0, due times 1.0, 3.0 and 2.0 leave 3.0 waiting and answer 1.0, then 2.0.
  auto split = std::stable_partition(loads_.begin(), loads_.end(),
                                     [&](const PendingLoad& p) { return p.dueAt > clock_; });
  std::move(split, loads_.end(), std::back_inserter(due));
  loads_.erase(split, loads_.end());
  for (auto& load : due) {
    if (!settings_.fill) {
      Queue([cb = std::move(load.onLoaded)] { cb(nullptr, AdError{"no fill"}); });
      continue;
    }
    auto ad = std::make_shared<LocalFullScreenAd>(*this, load.format, load.unitId);
    Queue([cb = std::move(load.onLoaded), ad] { cb(ad, std::nullopt); });
  }
}

void LocalAdNetwork::AnswerBanners() {
  std::vector<PendingBanner> due;
  for (const auto& pending : banners_)
    if (pending.dueAt <= clock_) due.push_back(pending);
  // Due entries leave the list first and are answered from the copy, so the list is not being
  // walked while ShowStrip runs.
  std::erase_if(banners_, [&](const PendingBanner& p) { return p.dueAt <= clock_; });
  for (const auto& pending : due) {
    LocalBannerView* banner = pending.banner;
    if (!settings_.fill) {
      Queue([banner] {
        if (banner->onLoadFailed) banner->onLoadFailed(AdError{"no fill"});
      });
      continue;
    }
    banner->ShowStrip();
    Queue([banner] {
      if (banner->onLoaded) banner->onLoaded();
      const AdValue value{kCurrency, kBannerValue};
      if (banner->onPaid) banner->onPaid(&value);
    });
  }
}

void LocalAdNetwork::Present(LocalFullScreenAd& ad, std::function<void()> onEarned) {
  // One advert plays at a time. A refusal is queued like any other report, so the caller hears of
  // it after Present has returned.
  if (showing() || faults_.failShows) {
    ReportShowFailure(ad, showing() ? "another advert is on screen" : "show failed");
    return;
  }
  const bool rewarded = ad.format() == Format::Rewarded;
  showing_ = Showing{ad.shared_from_this(), std::move(onEarned),
                     BuildAdvertScreen(rewarded, [this] { Close(); })};
  // Sets the caption and close button for time zero at once, without waiting for the next Play.
  UpdateScreen();
  // The jobs keep the advert alive by themselves, as Close may reset showing_ before they run.
  // They test destroyed() when they run, so an advert destroyed in between stays silent.
  auto held = showing_.ad;
  const long long worth = rewarded ? kRewardedValue : kInterstitialValue;
  Queue([held] {
    if (!held->destroyed() && held->onOpened) held->onOpened();
  });
  QueueReport([held, worth] {
    const AdValue value{kCurrency, worth};
    if (!held->destroyed() && held->onPaid) held->onPaid(&value);
  });
  // A reward held back from an earlier advert is reported now, behind this one's opening and
  // payment; the exchange clears it so that the next advert does not report it again.
  if (heldEarned_) Earn(std::exchange(heldEarned_, nullptr));
}

void LocalAdNetwork::QueueReport(const std::function<void()>& job) {
  Queue(job);
  if (faults_.repeatReports) Queue(job);
}

void LocalAdNetwork::Earn(const std::function<void()>& onEarned) {
  // The callback is copied into the job because Close resets the showing_ it comes from.
  QueueReport([earned = onEarned] {
    if (earned) earned();
  });
}

void LocalAdNetwork::ReportShowFailure(LocalFullScreenAd& ad, const std::string& reason) {
  auto held = ad.shared_from_this();
  Queue([held, reason] {
    if (!held->destroyed() && held->onFailedToShow) held->onFailedToShow(AdError{reason});
  });
}

void LocalAdNetwork::Play(float deltaTime) {
  if (!showing()) return;
  showing_.elapsed += deltaTime;
  const bool rewarded = showing_.ad->format() == Format::Rewarded;
  // The earned flag lets this happen once per advert. It is tested before the closing below, so an
  // advert that ends by itself at advertSeconds still earns its reward in that frame.
  if (rewarded && !showing_.earned && showing_.elapsed >= settings_.advertSeconds) {
    showing_.earned = true;
    // Under either of these faults the reward only counts as earned here; Close reports it or
    // holds it back.
    if (!faults_.earnAfterClose && !faults_.earnAfterNextShow) Earn(showing_.onEarned);
  }
  UpdateScreen();
  if (!settings_.closesItself) return;
  // A rewarded advert set not to earn closes at skipAfterSeconds, which loses the reward when that
  // is shorter than advertSeconds.
  const bool skipping = rewarded && !settings_.earn;
  const float end = skipping ? settings_.skipAfterSeconds : settings_.advertSeconds;
  if (showing_.elapsed >= end) Close();
}

void LocalAdNetwork::UpdateScreen() {
  const bool rewarded = showing_.ad->format() == Format::Rewarded;
  // Never below zero, even after the advert has run its time. Adding 0.999 before the cut to a
  // whole number rounds up: 2.3 seconds left reads 3, and exactly 2 reads 2.
  const float left = std::max(0.0f, settings_.advertSeconds - showing_.elapsed);
  std::string caption;
  if (rewarded)
    caption = showing_.earned ? "Reward earned"
                              : "Reward in " + std::to_string(static_cast<int>(left + 0.999f)) +
                                    " s; closing now skips it";
  if (showing_.screen.caption) showing_.screen.caption->SetText(caption);
  if (!showing_.screen.close) return;
  // A rewarded advert may be closed at any time, at the price of its reward.
  const bool closable = rewarded || showing_.elapsed >= settings_.closeAfterSeconds;
  SceneObject& close = showing_.screen.close->gameObject();
  if (close.activeSelf() != closable) close.SetActive(closable);
}

void LocalAdNetwork::Close() {
  // Both the close button and Play end up here, so a second call finds nothing on screen and does
  // nothing.
  if (!showing()) return;
  if (showing_.screen.root && Engine::Current()) Engine::Current()->Destroy(*showing_.screen.root);
  if (!faults_.dropClose) {
    Queue([held = showing_.ad] {
      if (!held->destroyed() && held->onClosed) held->onClosed();
    });
  }
  // Queued after onClosed, which gives the late order this fault is for; an advert closed before
  // it was earned reports no reward.
  if (showing_.earned && faults_.earnAfterClose) Earn(showing_.onEarned);
  if (showing_.earned && faults_.earnAfterNextShow) heldEarned_ = showing_.onEarned;
  // Reset last, since the steps above still read the screen, the advert and its reward callback.
  showing_ = {};
}

}  // namespace engine
