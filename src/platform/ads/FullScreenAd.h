#pragma once
// A loaded interstitial or rewarded advert. Its callbacks come from the network's own thread:
// a holder that touches the scene in them must hand the work to the main thread first.

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace engine {

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  std::function<void()> onOpened;
  std::function<void()> onClosed;
  std::function<void(const AdError&)> onFailedToShow;
  // A report may come without a value object.
  std::function<void(const AdValue*)> onPaid;

  // False once shown or destroyed: an advert plays once.
  virtual bool CanShow() const = 0;
  // onEarned, for rewarded adverts, is called when the network counts the reward as earned.
  virtual void Show(std::function<void()> onEarned) = 0;
  // The network's description of the response that brought the advert; may be empty.
  virtual std::string ResponseInfo() const = 0;
  // No callback follows.
  virtual void Destroy() = 0;
};

}  // namespace engine
