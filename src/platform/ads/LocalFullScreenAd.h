/*
 * Keeps two flags that are set once and never cleared, by Show and Destroy, so either call ends
 * the object's use for showing.
 */
#pragma once
// An interstitial or rewarded advert of the local network: plays once, through the network.

#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace engine {

class LocalAdNetwork;

// Shared ownership lets the network keep the advert while it shows, though Present receives only a
// reference; shared_from_this needs a shared_ptr to own it already.
class LocalFullScreenAd : public FullScreenAd,
                          public std::enable_shared_from_this<LocalFullScreenAd> {
 public:
  enum class Format { Interstitial, Rewarded };

  LocalFullScreenAd(LocalAdNetwork& network, Format format, std::string unitId);

  bool CanShow() const override { return !shown_ && !destroyed_; }
  void Show(std::function<void()> onEarned) override;
  std::string ResponseInfo() const override;
  void Destroy() override { destroyed_ = true; }

  Format format() const { return format_; }
  bool destroyed() const { return destroyed_; }

 private:
  LocalAdNetwork& network_;
  Format format_;
  std::string unitId_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
