// The panels at a run's end: the revive offer granted or skipped into the results, the free and
// the advert collections with the reward slide, and the advert countdown before an interstitial.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/SavedRun.h"
#include "platform/storage/StorageTestSupport.h"
#include "shop/RunEndTestScene.h"

namespace {

using runendtest::RunEndScene;

// The glue here only records advert requests, so the test plays both parts: the button press files
// the reward id, and the direct call to RewardRevive stands for the advert having been watched.
TEST(RevivePanel, RevivalHidesItAndSkippingOpensTheResultsWithNothingBooked) {
  RunEndScene s;
  s.ui->revivePanel->SetActive(true);
  EXPECT_TRUE(s.ui->isRevive) << "no wave is won while the offer is open";
  s.revive().reviveBtn->onClick.Invoke();
  EXPECT_EQ(s.glue->rewarded, std::vector<int>{ReviveManager::kRewardIdRevive});
  EXPECT_TRUE(s.ui->revivePanel->activeSelf()) << "nothing happens before the reward";
  s.revive().RewardRevive();
  EXPECT_FALSE(s.ui->revivePanel->activeSelf());
  EXPECT_FALSE(s.ui->isRevive);

  // The same scene goes on to the skip path, so opening the panel has to raise isRevive again
  // after the revival cleared it.
  s.ui->revivePanel->SetActive(true);
  s.revive().skip->onClick.Invoke();
  s.Step();
  EXPECT_FALSE(s.ui->revivePanel->activeSelf());
  EXPECT_TRUE(s.resultPanel->activeSelf());
  EXPECT_TRUE(s.ui->isRevive) << "the monsters stay held while the results show";
  EXPECT_EQ(DataManager::GET_COIN(), 0);
  EXPECT_EQ(DataManager::GET_LEVEL(), 0);
  // Skipping leads only as far as the results; the coins, the level and the way home wait for a
  // collection there.
  EXPECT_FALSE(s.WentHome());
}

TEST(RevivePanel, SkippingEndsTheRunSoNothingIsLeftToContinue) {
  RunEndScene s;
  // A stored run has to exist first, or Load would come back empty whatever the skip did.
  SavedRun{}.Store();
  s.ui->revivePanel->SetActive(true);
  s.revive().skip->onClick.Invoke();
  EXPECT_FALSE(SavedRun::Load()) << "an app killed on the results would offer the fallen run";
}

TEST(ResultPanel, FreeCollectionBooksAHundredAndAHundredPerKillThenGoesHome) {
  for (auto [kills, coins] : {std::pair{0, 100}, std::pair{3, 400}}) {
    // Each case gets its own scene, whose in-memory settings start with no coins and level 0.
    RunEndScene s;
    s.board->killPlayerValue = kills;
    s.resultPanel->SetActive(true);
    s.Step();
    EXPECT_EQ(s.Label("coinCollectValue").text(), "COLLECT " + std::to_string(coins));
    s.result().collectFreeBtn->onClick.Invoke();
    // A press that booked twice would show as 800 coins instead of 400 for three kills, and as
    // level 2.
    s.result().collectFreeBtn->onClick.Invoke();  // a second press in the same frame
    s.Step();
    EXPECT_EQ(DataManager::GET_COIN(), coins) << kills << " kills";
    EXPECT_EQ(DataManager::GET_LEVEL(), 1);
    EXPECT_TRUE(s.WentHome());
  }
}

TEST(ResultPanel, ACollectionBooksItsCoinsAndCountsTheRunInOneTransaction) {
  for (const bool byAdvert : {false, true}) {
    RunEndScene s;
    s.resultPanel->SetActive(true);
    s.Step();
    // Set after the step, since the moving slide also changes rewardValue; no frame runs between
    // here and the collection.
    s.result().rewardValue = 4;
    // The capture starts only now, so the exact comparison below sees the collection's own writes
    // and none from the setup.
    storage_test::TraceCapture trace;
    if (byAdvert)
      s.result().RewardCollectAds();
    else
      s.result().collectFreeBtn->onClick.Invoke();
    const std::string coins = std::to_string(byAdvert ? 400 : 100);
    // A kill between two commits would keep the coins of a run it never counted.
    EXPECT_EQ(trace.prefs, (std::vector<std::string>{R"(,"together":2,"key":"COIN","v":)" + coins,
                                                     R"(,"together":2,"key":"LEVEL","v":1)"}))
        << (byAdvert ? "by advert" : "free");
  }
}

TEST(ResultPanel, AdvertCollectionBooksTheSlidesMultipleOfTheFreeAmount) {
  RunEndScene s;
  s.board->killPlayerValue = 1;
  s.resultPanel->SetActive(true);
  // The marker sweeps until it stands over x3.
  for (int frame = 0; frame < 600 && RewardSlide::MultiplierAt(s.slide().position()) != 3; ++frame)
    s.Step();
  // The sweep above gives up after 600 frames, so this tells a marker that never reached x3 from a
  // wrong amount.
  ASSERT_EQ(RewardSlide::MultiplierAt(s.slide().position()), 3);
  // One kill makes the free amount 1 + 1 = 2 hundreds; times 3 that is 6, booked as 600 coins.
  EXPECT_EQ(s.result().rewardValue, 3 * (1 + 1));
  EXPECT_EQ(s.Label("adsCollectValue").text(), "+600") << "the label says what it will book";
  s.result().collectByAdsBtn->onClick.Invoke();
  EXPECT_TRUE(s.slide().stopped());
  EXPECT_EQ(s.glue->rewarded, std::vector<int>{ResuftManager::kRewardIdCollect});
  s.Run(1.0);
  EXPECT_EQ(s.result().rewardValue, 6) << "the marker held still while the advert played";
  s.result().RewardCollectAds();
  s.Step();
  EXPECT_EQ(DataManager::GET_COIN(), 600);
  EXPECT_EQ(DataManager::GET_LEVEL(), 1);
  EXPECT_TRUE(s.WentHome());
}

TEST(ResultPanel, SlideFieldsCoverTwoToFiveAndAnUnsetBonusStillEndsTheRun) {
  // Each field is a quarter wide and owns its lower edge: 0.24 still gives 2, 0.25 gives 3.
  // Positions outside 0 to 1 take the nearest end field.
  const std::pair<float, int> fields[] = {{0.0f, 2},  {0.24f, 2}, {0.25f, 3}, {0.5f, 4},
                                          {0.99f, 5}, {1.0f, 5},  {-1.0f, 2}, {2.0f, 5}};
  for (auto [position, multiplier] : fields)
    EXPECT_EQ(RewardSlide::MultiplierAt(position), multiplier) << position;

  RunEndScene s;
  // The results were never opened, so no bonus has been set: no coins are booked, but the run
  // still counts.
  s.result().RewardCollectAds();
  s.Step();
  EXPECT_EQ(DataManager::GET_COIN(), 0);
  EXPECT_EQ(DataManager::GET_LEVEL(), 1);
  EXPECT_TRUE(s.WentHome());
  // Turning hundreds into coins would overflow an int here, so both amounts stop at INT_MAX.
  EXPECT_EQ(ResuftManager::AdvertCoins(INT_MAX), INT_MAX);
  EXPECT_EQ(ResuftManager::FreeCoins(INT_MAX), INT_MAX);
}

// A run far enough in, and long enough since the last advert, for the pacing to let one through.
void PacingAllows(RunEndScene& s) {
  s.glue->playCount = 6;
  // Exactly the minimum play time is reported, so reaching the bound is enough.
  s.glue->interstitialPacing.Played(InterstitialPacing::kMinPlaySecondsBetween);
}

TEST(AdvertCountdown, CountsThreeTwoOneASecondEachThenHidesAndShowsTheAdvert) {
  RunEndScene s;
  PacingAllows(s);
  s.ui->ShowInterAdAfterCountdown();
  ASSERT_TRUE(s.ui->adsCountdown->activeSelf());
  // 2.9 and then 0.2 seconds bracket the three-second end: no advert just before it, one just
  // after.
  s.Run(2.9);
  EXPECT_EQ(s.glue->interstitials, 0);
  s.Run(0.2);
  EXPECT_FALSE(s.ui->adsCountdown->activeSelf());
  EXPECT_EQ(s.glue->interstitials, 1);
  const char* digits[] = {"3", "2", "1"};
  // Times are measured from the first text written, so the digits are due at offsets 0, 1 and 2
  // seconds.
  const double start = s.Events("text", "\"obj\":\"countNumber\"").at(0).time;
  for (int i = 0; i < 3; ++i) {
    const auto shown =
        s.Events("text", std::string("\"obj\":\"countNumber\",\"v\":\"") + digits[i]);
    // Exactly one event per digit: the label is written on a change, not every frame.
    ASSERT_EQ(shown.size(), 1u) << digits[i];
    EXPECT_NEAR(shown[0].time - start, i, 0.02) << digits[i];
  }
}

TEST(AdvertCountdown, HiddenEarlyShowsNoAdvertAndNothingLoadedSkipsIt) {
  RunEndScene s;
  PacingAllows(s);
  s.ui->adsCountdown->SetActive(true);
  s.Run(1.5);
  s.ui->adsCountdown->SetActive(false);
  // With the 1.5 seconds before hiding, this runs well past the point where the countdown would
  // have ended.
  s.Run(3.0);
  EXPECT_EQ(s.glue->interstitials, 0);
  s.ui->adsCountdown->SetActive(true);
  EXPECT_EQ(s.Label("countNumber").text(), "3") << "a new countdown starts from the top";
  s.ui->adsCountdown->SetActive(false);

  s.glue->ready = false;
  s.ui->ShowInterAdAfterCountdown();
  EXPECT_FALSE(s.ui->adsCountdown->activeSelf()) << "no countdown to an advert that is not there";
  // The count was still 0 above, so this one request came straight from the call, without a frame
  // passing.
  EXPECT_EQ(s.glue->interstitials, 1) << "the request still starts a load";
}

}  // namespace
