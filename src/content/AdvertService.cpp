/*
 * Places the advert glue in a scene and registers the local advert, analytics and review clients
 * with the engine, each under its interface type. The headless flag reaches only the advert and
 * review settings.
 */
#include "content/AdvertService.h"

#include <memory>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/review/LocalReviewService.h"
#include "services/AdmobManager.h"

namespace content {

AdmobManager& AddAdmobManager(engine::Scene& scene) {
  auto& glue = scene.Create("AdmobManager").AddComponent<AdmobManager>();
  // Assigned after AddComponent returns, so code that runs during that call does not yet see these
  // identifiers.
  glue._adBannerId = kBannerUnit;
  glue._adInterId = kInterstitialUnit;
  glue._adRewardId = kRewardedUnit;
  return glue;
}

void InstallAdvertServices(engine::Engine& engine, bool headless,
                           const std::filesystem::path& dataDir) {
  engine::LocalAdNetwork::Settings adverts;
  adverts.loadSeconds = kAdvertLoadSeconds;
  adverts.closesItself = headless;
  engine.AddSystem<engine::AdNetwork>(std::make_unique<engine::LocalAdNetwork>(adverts));
  engine.AddSystem<engine::AnalyticsClient>(std::make_unique<engine::LocalAnalytics>(dataDir));
  engine::LocalReviewService::Settings review;
  // Headless gives 5 seconds; a windowed run passes 0 instead.
  review.closeAfterSeconds = headless ? kHeadlessReviewSeconds : 0.0f;
  engine.AddSystem<engine::ReviewService>(std::make_unique<engine::LocalReviewService>(review));
}

}  // namespace content
