/*
 * Passes load requests on to the network and holds at most one strip on screen, from ShowStrip
 * until Destroy, which is final.
 */
#include "platform/ads/LocalBannerView.h"

#include "platform/ads/AdScreens.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Engine.h"

namespace engine {

LocalBannerView::LocalBannerView(LocalAdNetwork& network, std::string unitId)
    : network_(network), unitId_(std::move(unitId)) {}

LocalBannerView::~LocalBannerView() {
  Destroy();
}

void LocalBannerView::Load(const AdRequest&) {
  if (destroyed_) return;
  network_.RequestBanner(*this);
}

void LocalBannerView::Destroy() {
  destroyed_ = true;
  // The network's pending requests hold a bare pointer to this banner, which would dangle once the
  // destructor finished.
  network_.ForgetBanner(*this);
  if (strip_ && Engine::Current()) Engine::Current()->Destroy(*strip_);
  strip_ = nullptr;
}

void LocalBannerView::ShowStrip() {
  if (destroyed_ || strip_) return;
  strip_ = &BuildBannerStrip();
}

}  // namespace engine
