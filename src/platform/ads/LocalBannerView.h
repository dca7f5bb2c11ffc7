#pragma once
// A banner of the local network: the strip along the bottom of the screen once loaded.

#include <string>

#include "platform/ads/BannerView.h"
#include "platform/core/Ref.h"

namespace engine {

class LocalAdNetwork;
class SceneObject;

class LocalBannerView : public BannerView {
 public:
  LocalBannerView(LocalAdNetwork& network, std::string unitId);
  ~LocalBannerView() override;

  void Load(const AdRequest& request) override;
  void Destroy() override;

  bool destroyed() const { return destroyed_; }
  // The network's answer came with an advert: the strip goes up.
  void ShowStrip();

 private:
  LocalAdNetwork& network_;
  std::string unitId_;
  Ref<SceneObject> strip_;
  bool destroyed_ = false;
};

}  // namespace engine
