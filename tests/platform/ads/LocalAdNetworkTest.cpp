// The local advert network: loads answer after their time with an advert or no fill, every
// callback comes from the network's own thread, a rewarded advert pays only when watched to its
// end, and the banner strip comes and goes with its banner.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace {

// Runs a local ad network inside a small engine and steps that engine by hand, so load and play
// times pass in world time. A test calls Make first, since the fixture has neither world nor
// network before it, then loads, shows or closes adverts and lets Run carry the clock past the
// moment of interest. Callbacks write into captured locals or the fixture's Heard, and the tests
// read them after Run returns.
constexpr float kFrame = 1.0f / 60.0f;

struct Heard {
  std::vector<std::string> calls;
  // Starts true and is cleared by a single note from the main thread, so it means something only
  // once calls has an entry.
  bool offMainThread = true;
  std::thread::id main = std::this_thread::get_id();
  void Note(const std::string& call) {
    calls.push_back(call);
    if (std::this_thread::get_id() == main) offMainThread = false;
  }
};

class NetworkTest : public ::testing::Test {
 protected:
  void Make(engine::LocalAdNetwork::Settings settings) {
    // Destroys the old engine before the new one is built; assignment alone would construct the
    // second while the first still lived.
    world.reset();
    world = std::make_unique<engine::Engine>();
    world->AddSystem(std::make_unique<engine::Input>());
    world->AddSystem(std::make_unique<engine::EventSystem>());
    network = &world->AddSystem(std::make_unique<engine::LocalAdNetwork>(settings));
  }
  void Run(double seconds) {
    // The small slack absorbs rounding in the summed frame times, so Run(kFrame) is one step and
    // not two.
    const double end = world->time() + seconds - 1e-6;
    while (world->time() < end) world->Step(kFrame);
  }
  std::shared_ptr<engine::FullScreenAd> LoadRewarded() {
    std::shared_ptr<engine::FullScreenAd> loaded;
    network->LoadRewarded("unit", {}, [&](auto ad, auto) { loaded = ad; });
    // One frame more than the load time, so an answer due exactly at its end still has a step to
    // arrive in. With no advert the result stays null.
    Run(network->settings().loadSeconds + kFrame);
    return loaded;
  }
  void Listen(engine::FullScreenAd& ad) {
    ad.onOpened = [this] { heard.Note("opened"); };
    ad.onClosed = [this] { heard.Note("closed"); };
    ad.onPaid = [this](const engine::AdValue* v) {
      heard.Note("paid " + v->currencyCode + " " + std::to_string(v->value));
    };
  }

  std::unique_ptr<engine::Engine> world;
  // Points into world, which owns the system, so it is valid only until the next Make.
  engine::LocalAdNetwork* network = nullptr;
  Heard heard;
};

TEST_F(NetworkTest, LoadsAnswerAfterTheirTimeOffTheMainThreadWithAnAdvertOrNoFill) {
  Make({.loadSeconds = 1.0f});
  for (bool fill : {true, false}) {
    network->SetFill(fill);
    // Empty means no answer yet, which differs from an answer without an advert; the check at 0.9
    // s tests for presence, not for the value.
    std::optional<bool> gotAdvert;
    std::string error;
    const double asked = world->time();
    double answeredAt = 0.0;
    network->LoadInterstitial("unit", {}, [&](auto ad, auto failure) {
      heard.Note("loaded");
      gotAdvert = ad != nullptr;
      if (failure) error = failure->message;
      answeredAt = world->time();
    });
    Run(0.9);
    EXPECT_FALSE(gotAdvert) << "answered before its load time";
    Run(0.2);
    ASSERT_TRUE(gotAdvert);
    EXPECT_EQ(*gotAdvert, fill);
    EXPECT_EQ(error.empty(), fill);
    // Answers are seen in whole frames, so two frames, about 0.033 s, are allowed around the 1 s
    // load time.
    EXPECT_NEAR(answeredAt - asked, 1.0, 2 * kFrame);
  }
  EXPECT_TRUE(heard.offMainThread);
}

TEST_F(NetworkTest, RewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    bool earn;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {true, {"opened", "paid USD 25000", "earned", "closed"}},
      {false, {"opened", "paid USD 25000", "closed"}},
  };
  for (const Case& c : cases) {
    // Make replaces the world but not heard, so the notes of the previous case must be dropped
    // here.
    heard.calls.clear();
    Make({.loadSeconds = 0.5f, .advertSeconds = 5.0f, .closesItself = true, .earn = c.earn});
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    Listen(*ad);
    ad->Show([this] { heard.Note("earned"); });
    EXPECT_FALSE(ad->CanShow()) << "an advert plays once";
    EXPECT_TRUE(network->showing());
    EXPECT_NE(world->Find("rewardedAdvert"), nullptr);
    // Six seconds outlast the 5 s advert, which ends by itself here; both cases run the full
    // length and differ only in earn.
    Run(6.0);
    EXPECT_EQ(heard.calls, c.calls) << "earn " << c.earn;
    EXPECT_FALSE(network->showing());
  }
}

TEST_F(NetworkTest, WindowAdvertsWaitForTheCloseButtonAndClosingEarlySkipsTheReward) {
  Make({.loadSeconds = 0.5f, .advertSeconds = 5.0f, .closeAfterSeconds = 3.0f});
  std::shared_ptr<engine::FullScreenAd> inter;
  network->LoadInterstitial("unit", {}, [&](auto ad, auto) { inter = ad; });
  Run(0.6);
  ASSERT_TRUE(inter);
  Listen(*inter);
  inter->Show({});
  // Stops at 2.9 s, just short of the 3 s wait; the next 0.2 s crosses it and the button must
  // exist.
  Run(2.9);
  EXPECT_EQ(world->Find("closeAdvert"), nullptr) << "an interstitial cannot be closed at once";
  Run(0.2);
  EXPECT_NE(world->Find("closeAdvert"), nullptr);
  // Brings the advert to 13.1 s, far beyond its 5 s length, to show that running out does not
  // close it under these settings.
  Run(10.0);
  EXPECT_TRUE(network->showing()) << "nobody closed it";
  network->Close();
  Run(kFrame);
  EXPECT_EQ(heard.calls.back(), "closed");

  auto rewarded = LoadRewarded();
  bool earned = false;
  rewarded->Show([&] { earned = true; });
  Run(kFrame);
  EXPECT_NE(world->Find("closeAdvert"), nullptr) << "a rewarded advert may be skipped at once";
  network->Close();
  // Runs past the full 5 s, so a reward still pending after the early close would show up.
  Run(6.0);
  EXPECT_FALSE(earned);
}

TEST_F(NetworkTest, BannerStripShowsOnceLoadedAndGoesWithItsBanner) {
  Make({.loadSeconds = 1.0f});
  auto banner = network->CreateBanner("unit");
  bool loaded = false;
  banner->onLoaded = [&] { loaded = true; };
  banner->Load({});
  // Half the load time: no strip may exist yet. The next 0.6 s reaches 1.1 s, past the 1 s load.
  Run(0.5);
  EXPECT_EQ(world->Find("bannerAdvert"), nullptr);
  Run(0.6);
  EXPECT_TRUE(loaded);
  EXPECT_NE(world->Find("bannerAdvert"), nullptr);
  banner->Destroy();
  Run(kFrame);
  EXPECT_EQ(world->Find("bannerAdvert"), nullptr);

  // Affects the loads that follow, so the second banner reports an error and puts up no strip.
  network->SetFill(false);
  auto failing = network->CreateBanner("unit");
  std::string error;
  failing->onLoadFailed = [&](const engine::AdError& e) { error = e.message; };
  failing->Load({});
  Run(1.1);
  EXPECT_EQ(error, "no fill");
  EXPECT_EQ(world->Find("bannerAdvert"), nullptr);
}

}  // namespace
