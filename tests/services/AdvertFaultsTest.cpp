// The advert glue over the local network when the network misbehaves: a revive asked for on the
// revive panel is granted at most once, never lost while the panel is up, never paid to another
// reward that was asked for after it, the panel still answers afterwards and the loads recover.

#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ads/LocalAdNetwork.h"
#include "services/AdvertTestScene.h"

namespace {

using adverttest::AdvertScene;
using Faults = engine::LocalAdNetwork::Faults;

constexpr float kAdvertSeconds = 5.0f;
// Longer than the longest back-off, so a failing network has been asked again.
constexpr double kRecoverSeconds = 65.0;

class FaultScene : public AdvertScene {
 public:
  FaultScene() : AdvertScene(std::make_unique<engine::LocalAdNetwork>(Local())) {
    adverts = static_cast<engine::LocalAdNetwork*>(world.GetSystem<engine::AdNetwork>());
  }
  static engine::LocalAdNetwork::Settings Local() {
    engine::LocalAdNetwork::Settings local;
    local.advertSeconds = kAdvertSeconds;
    return local;
  }
  // The player presses revive on the revive panel.
  void PressRevive() {
    revive->gameObject().SetActive(true);
    revive->Revive();
    Step(2);
  }
  // The player presses the advert collection on the result panel, its slide stopped at 3.
  void PressCollect() {
    result->gameObject().SetActive(true);
    result->rewardValue = 3;
    result->CollectAds();
    Step(2);
  }
  void Watch(double seconds) {
    Run(seconds);
    Step(2);
  }
  void CloseAdvert() {
    adverts->Close();
    Step(2);
  }
  long Count(const std::string& event) const {
    return std::count(analytics->events.begin(), analytics->events.end(), event);
  }
  // Adverts watched to their end, less the rewards whose panel was gone.
  long Grants() const {
    return Count("REWARD_SHOW") -
           CountLog("reward 10 dropped: the screen that asked for it is gone");
  }

  engine::LocalAdNetwork* adverts = nullptr;
};

TEST(AdvertFaults, ARewardIsGrantedAtMostOnceNeverLostAndThePanelStillAnswers) {
  const std::string paid = "REWARD_PAID ad_format=Reward currency=USD value=25000";
  struct Case {
    const char* name;
    bool fill;
    Faults faults;
    std::function<void(FaultScene&)> play;
    long grants;  // rewards granted in play
  };
  const Case cases[] = {
      {"no fill",
       false,
       {},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         EXPECT_EQ(s.notice->text(), "Ad Not Available");
         EXPECT_TRUE(s.revive->gameObject().activeSelf());
       },
       0},
      {"a failed show",
       true,
       {.failShows = true},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         EXPECT_FALSE(s.adverts->showing());
         EXPECT_TRUE(s.revive->gameObject().activeSelf());
       },
       0},
      {"a show that never closes, earned",
       true,
       {},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         s.Watch(kAdvertSeconds + 1);
         EXPECT_TRUE(s.adverts->showing()) << "the advert stays up until its close is pressed";
         s.CloseAdvert();
       },
       1},
      {"a close report that never comes",
       true,
       {.dropClose = true},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         s.Watch(kAdvertSeconds + 1);
         s.CloseAdvert();
       },
       1},
      {"a close without earned",
       true,
       {},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         s.Watch(1);
         s.CloseAdvert();
         EXPECT_TRUE(s.revive->gameObject().activeSelf());
       },
       0},
      {"earned and paid reported twice",
       true,
       {.repeatReports = true},
       [&paid](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         s.Watch(kAdvertSeconds + 1);
         s.CloseAdvert();
         EXPECT_EQ(s.Count(paid), 1) << "revenue counted once per show";
       },
       1},
      {"earned reported after the close",
       true,
       {.earnAfterClose = true},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         s.Watch(kAdvertSeconds + 1);
         s.CloseAdvert();
       },
       1},
      {"the revive's earned held until a collection's advert has begun",
       true,
       {.earnAfterNextShow = true},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         s.Watch(kAdvertSeconds + 1);
         s.CloseAdvert();
         EXPECT_TRUE(s.revive->gameObject().activeSelf()) << "nothing earned yet";
         s.PressCollect();
         EXPECT_FALSE(s.revive->gameObject().activeSelf()) << "the late earned revives";
         EXPECT_EQ(DataManager::GET_COIN(), 0) << "and books no coins";
         s.adverts->SetFaults({});
         s.Watch(kAdvertSeconds + 1);
         s.CloseAdvert();
         EXPECT_EQ(DataManager::GET_COIN(), ResuftManager::AdvertCoins(3))
             << "the collection's own earned books once";
       },
       2},
      {"earned after the scene is gone",
       true,
       {},
       [](FaultScene& s) {
         s.Run(2);
         s.PressRevive();
         s.world.LoadScene(0);
         s.Watch(kAdvertSeconds + 1);
         s.CloseAdvert();
         EXPECT_FALSE(s.revive->gameObject().activeSelf()) << "the new scene's panel never asked";
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultScene s;
    s.adverts->SetFill(c.fill);
    s.adverts->SetFaults(c.faults);
    c.play(s);
    EXPECT_EQ(s.Grants(), c.grants);
    if (c.grants) {
      EXPECT_FALSE(s.revive->gameObject().activeSelf()) << "revived once granted";
    }

    // The network mends: a revive asked for again is granted, after one press.
    s.adverts->SetFill(true);
    s.adverts->SetFaults({});
    s.Run(kRecoverSeconds);
    s.PressRevive();
    EXPECT_TRUE(s.adverts->showing()) << "the panel's revive plays an advert again";
    s.Watch(kAdvertSeconds + 1);
    s.CloseAdvert();
    EXPECT_EQ(s.Grants(), c.grants + 1);
    EXPECT_FALSE(s.revive->gameObject().activeSelf());
  }
}

}  // namespace
