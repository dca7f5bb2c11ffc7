#pragma once
// The advert glue as a scene places it, and the local platform clients behind it (advert
// network, analytics, review dialog). Every scene adds the glue; the first to wake keeps
// serving, later copies remove themselves.

#include <filesystem>

namespace engine {
class Engine;
class Scene;
}  // namespace engine
class AdmobManager;

namespace content {

// The advert unit identifiers the network issued for the game: configuration, not code.
inline constexpr const char* kBannerUnit = "horde-arena-banner";
inline constexpr const char* kInterstitialUnit = "horde-arena-interstitial";
inline constexpr const char* kRewardedUnit = "horde-arena-rewarded";

// Seconds the test network takes to answer a load: about what a real one takes on a phone.
inline constexpr float kAdvertLoadSeconds = 1.0f;
// Seconds a headless run leaves the review dialog up before it answers "Not now" for nobody.
inline constexpr float kHeadlessReviewSeconds = 5.0f;

// Adds the root object "AdmobManager". Returns the component, whose Awake decides whether it
// stays.
AdmobManager& AddAdmobManager(engine::Scene& scene);

// The local advert network, analytics (a JSON-lines file in dataDir; none when empty) and
// review dialog. Headless, nobody is there to press an advert's close button or the dialog, so
// both close themselves.
void InstallAdvertServices(engine::Engine& engine, bool headless,
                           const std::filesystem::path& dataDir);

}  // namespace content
