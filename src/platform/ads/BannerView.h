#pragma once
// A banner placed on the screen by the advert network. Callbacks come from the network's own
// thread, as with full-screen adverts.

#include <functional>

#include "platform/ads/AdTypes.h"

namespace engine {

class BannerView {
 public:
  virtual ~BannerView() = default;

  std::function<void()> onLoaded;
  std::function<void(const AdError&)> onLoadFailed;
  std::function<void(const AdValue*)> onPaid;

  virtual void Load(const AdRequest& request) = 0;
  // Takes the banner off the screen; no callback follows.
  virtual void Destroy() = 0;
};

}  // namespace engine
