/*
 * Sends a permitted show to the network for playing and a refused one for a failure report, with
 * the reason.
 */
#include "platform/ads/LocalFullScreenAd.h"

#include <memory>

#include "platform/ads/LocalAdNetwork.h"

namespace engine {

LocalFullScreenAd::LocalFullScreenAd(LocalAdNetwork& network, Format format, std::string unitId)
    : network_(network), format_(format), unitId_(std::move(unitId)) {}

void LocalFullScreenAd::Show(std::function<void()> onEarned) {
  if (!CanShow()) {
    network_.ReportShowFailure(*this, destroyed_ ? "advert destroyed" : "advert already shown");
    return;
  }
  // Set before Present, so a second Show made while this one is being presented is refused.
  shown_ = true;
  network_.Present(*this, std::move(onEarned));
}

std::string LocalFullScreenAd::ResponseInfo() const {
  return "local test network, unit " + unitId_;
}

}  // namespace engine
