#pragma once
// The advert network client: initialisation, banners, interstitial and rewarded adverts by
// advert unit identifier. An engine service (Engine::GetSystem<AdNetwork>()). Every callback may
// come from another thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class AdNetwork : public EngineSystem {
 public:
  // Exactly one of the advert and the error is set.
  using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)>;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                LoadCallback onLoaded) = 0;
  virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                            LoadCallback onLoaded) = 0;
  // The network's standard banner size, along the bottom edge of the screen.
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) = 0;
};

}  // namespace engine
