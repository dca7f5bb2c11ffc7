// The advert glue: rewards routed by id to the panel that asked, once per show; the notice when
// nothing is loaded; reloads that back off; callbacks from the network's thread acting on the
// main thread; the one instance that outlives a second home load; revenue and views as
// analytics events.

#include "services/AdmobManager.h"

#include <gtest/gtest.h>

#include "services/AdvertTestScene.h"

namespace {

using adverttest::AdvertScene;
using adverttest::FromNetworkThread;

// Each case plays one advert in a scene of its own, with its reward reported twice. The count of
// "Test" log lines stands for payments and the "dropped" line for the refused repeat, so both must
// be exactly one whatever the id. The case's own check then looks at what the panel did.
TEST(AdmobManager, RewardsReachThePanelThatAskedByIdOnlyOncePerShow) {
  struct Case {
    int rewardId;
    std::function<void(AdvertScene&)> check;
  };
  const Case cases[] = {
      {0,
       [](AdvertScene& s) {
         // The scene gives the HUD no AI fighter template, so each teammate the reward tries to
         // add logs this line instead of joining. Counting the lines counts the teammates asked
         // for.
         EXPECT_EQ(s.CountLog("no AI fighter template or fighter spawn point; no AI fighter joins"),
                   UIManager::kRewardTeamSize);
       }},
      {10,
       [](AdvertScene& s) {
         EXPECT_FALSE(s.revive->gameObject().activeSelf());
         EXPECT_FALSE(s.ui->isRevive);
       }},
      {11,
       [](AdvertScene& s) {
         // A slide value of 3 books 300 coins. The second build counted below is the reload of
         // scene 0, after the one made by the constructor.
         EXPECT_EQ(DataManager::GET_COIN(), 300);
         EXPECT_EQ(DataManager::GET_LEVEL(), 1);
         EXPECT_EQ(s.builds, 2) << "the result's reward goes home";
       }},
      {42, [](AdvertScene&) { EXPECT_EQ(DataManager::GET_COIN(), 0); }},
  };
  // No panel handles 42, yet its show still counts as paid: the repeat is dropped as for a known
  // id, and no coins are booked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewardId);
    AdvertScene s;
    if (c.rewardId == 10) s.revive->gameObject().SetActive(true);
    if (c.rewardId == 11) {
      s.result->gameObject().SetActive(true);
      s.result->rewardValue = 3;
    }
    auto ad = s.Fill(s.network->reward);
    s.glue().ShowRewardedAd(c.rewardId);
    ASSERT_TRUE(ad->shown);
    // A network that reports the reward twice pays it once.
    FromNetworkThread(ad->earned);
    FromNetworkThread(ad->earned);
    // The earned calls came from another thread and take effect in the next frame, so nothing can
    // be checked before this step.
    s.Step();
    EXPECT_EQ(s.CountLog("Test"), 1);
    EXPECT_EQ(
        s.CountLog("reward " + std::to_string(c.rewardId) + " dropped: its show already paid once"),
        1);
    c.check(s);
  }
}

TEST(AdmobManager, RewardWhosePanelIsGoneIsDroppedAndLogged) {
  AdvertScene s;
  s.revive->gameObject().SetActive(true);
  auto ad = s.Fill(s.network->reward);
  s.glue().ShowRewardedAd(ReviveManager::kRewardIdRevive);
  // The scene changed while the advert played.
  s.world.LoadScene(0);
  // The load takes effect during this step. From here s.revive points to the panel the second
  // build made, while the advert still belongs to the first one's request.
  s.Step();
  FromNetworkThread(ad->earned);
  s.Step();
  EXPECT_EQ(s.CountLog("reward 10 dropped: the screen that asked for it is gone"), 1);
  EXPECT_FALSE(s.revive->gameObject().activeSelf()) << "the new scene's panel was never asked";
}

TEST(AdmobManager, NothingLoadedShowsAdNotAvailableAndStartsALoad) {
  AdvertScene s;
  s.Fail(s.network->reward);
  // Counted after the failure and before its 1 s retry is due, so the one extra load expected
  // below can only come from the press.
  const size_t loads = s.network->reward.size();
  s.glue().ShowRewardedAd(UIManager::kRewardIdHealth);
  EXPECT_EQ(s.glue().rewardValue, UIManager::kRewardIdHealth);
  EXPECT_EQ(s.notice->text(), "Ad Not Available");
  EXPECT_EQ(s.network->reward.size(), loads + 1) << "the player's press loads at once";
  EXPECT_EQ(s.network->reward.back().keywords, std::vector<std::string>{"game"});

  s.glue().ShowInterAd();
  // The first interstitial load was never answered, so it is still pending and the request must
  // not add a second.
  EXPECT_EQ(s.network->inter.size(), 1u) << "a load already under way is not doubled";
}

TEST(AdmobManager, FailedLoadsRetryAfterOneSecondDoublingToAMinuteAndFromOneAfterASuccess) {
  AdvertScene s;
  // 32 s doubled would be 64 s, so the cap of 60 s applies from the seventh failure on. The last
  // entry shows that the wait stays there.
  const float expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
  for (float wait : expected) {
    const size_t loads = s.network->inter.size();
    s.Fail(s.network->inter);
    // Each retry must fall in a 0.1 s window around its wait: for 4 s, none after 3.95 s and one
    // by 4.05 s, counted from the end of Fail.
    s.Run(wait - 0.05);
    EXPECT_EQ(s.network->inter.size(), loads) << "retried before " << wait << " s";
    s.Run(0.1);
    ASSERT_EQ(s.network->inter.size(), loads + 1) << "no retry after " << wait << " s";
  }
  auto ad = s.Fill(s.network->inter);
  s.glue().ShowInterAd();
  ASSERT_TRUE(ad->shown);
  FromNetworkThread(ad->onClosed);
  s.Step();
  s.Fail(s.network->inter);
  // The value read is already the wait for the next failure: this failure takes 1 s and leaves 2.
  // Had the filled load not reset the back-off, it would still be 60.
  EXPECT_EQ(s.glue().interRetrySeconds(), 2.0f) << "the next wait after a 1 s one";
}

TEST(AdmobManager, CopyFromASecondHomeLoadRemovesItselfAndTheFirstKeepsItsState) {
  AdvertScene s;
  AdmobManager* first = &s.glue();
  auto ad = s.Fill(s.network->inter);
  // A marker value: a fresh instance taking over would not carry it.
  first->playCount = 4;
  s.world.LoadScene(0);
  s.Step(2);
  EXPECT_EQ(s.builds, 2);
  EXPECT_EQ(AdmobManager::ins.get(), first);
  EXPECT_EQ(IAdvertGlue::ins.get(), first);
  EXPECT_EQ(first->playCount, 4);
  EXPECT_EQ(first->interstitialAd, ad);
  EXPECT_EQ(s.network->initialised, 1);
  int glues = 0;
  // Looks at root objects only, which is enough because Build creates the glue's object as a root.
  for (auto* root : s.world.Roots()) glues += root->GetComponent<AdmobManager>() != nullptr;
  EXPECT_EQ(glues, 1);
}

TEST(AdmobManager, ViewsAndRevenueBecomeAnalyticsEvents) {
  AdvertScene s;
  auto inter = s.Fill(s.network->inter);
  auto reward = s.Fill(s.network->reward);
  s.glue().LoadBannerAd();
  auto banner = s.network->banners.back();
  const engine::AdValue value{"EUR", 1234};
  s.glue().ShowInterAd();
  FromNetworkThread([&] {
    inter->onOpened();
    inter->onPaid(&value);
    // This advert is never shown, so its paid handler has to be in place from the moment it loads.
    reward->onPaid(&value);
    banner->onPaid(&value);
    banner->onPaid(nullptr);  // a report without a value sends nothing
  });
  s.Step();
  const std::vector<std::string> events = {
      "INTER_SHOW",
      "INTER_PAID ad_format=Inter currency=EUR value=1234",
      "REWARD_PAID ad_format=Reward currency=EUR value=1234",
      "BANNER_PAID ad_format=Banner currency=EUR value=1234",
  };
  // Compares the whole list, so an extra event, a missing one or a change from the order of the
  // callbacks all fail.
  EXPECT_EQ(s.analytics->events, events);
}

TEST(AdmobManager, EachBannerRequestReplacesTheLastAndTheHomeRemovesIt) {
  AdvertScene s;
  s.glue().LoadBannerAd();
  s.glue().LoadBannerAd();
  ASSERT_EQ(s.network->banners.size(), 2u);
  // The scripted network keeps its own reference to each banner, so the flag can still be read
  // after the glue has let go of it.
  EXPECT_TRUE(s.network->banners[0]->destroyed);
  EXPECT_FALSE(s.network->banners[1]->destroyed);
  s.glue().DestroyBannerAd();
  EXPECT_TRUE(s.network->banners[1]->destroyed);
  EXPECT_EQ(s.glue()._bannerView, nullptr);
}

}  // namespace
