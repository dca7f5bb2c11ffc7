// The pacing between the run's requests and the interstitials shown: refused requests are
// logged and count nothing down, an allowed one comes after the countdown and starts the two
// minutes again, and a pause holds the countdown.
#include <gtest/gtest.h>

#include <string>

#include "shop/RunEndTestScene.h"

namespace {

using runendtest::RunEndScene;
constexpr float kGap = InterstitialPacing::kMinPlaySecondsBetween;

int HeldBack(const RunEndScene& s, const std::string& why) {
  return s.CountLog("interstitial held back: " + why);
}

TEST(PacedInterstitial, TooEarlyOrTooSoonIsHeldBackAndAnAllowedOneRestartsTheWait) {
  RunEndScene s;
  s.glue->playCount = 2;
  s.glue->interstitialPacing.Played(kGap);
  s.ui->ShowInterAdAfterCountdown();
  EXPECT_FALSE(s.ui->adsCountdown->activeSelf());
  EXPECT_EQ(HeldBack(s, "not in the first waves of a launch"), 1);

  s.glue->playCount = 6;
  s.ui->ShowInterAdAfterCountdown();
  ASSERT_TRUE(s.ui->adsCountdown->activeSelf());
  s.Run(3.1);
  EXPECT_EQ(s.glue->interstitials, 1);

  s.ui->ShowInterAdAfterCountdown();  // the next won wave, seconds later
  EXPECT_FALSE(s.ui->adsCountdown->activeSelf());
  EXPECT_EQ(HeldBack(s, "too soon after the last one"), 1);
  EXPECT_EQ(s.glue->interstitials, 1);
  s.Run(kGap);
  s.ui->ShowInterAdAfterCountdown();
  EXPECT_TRUE(s.ui->adsCountdown->activeSelf()) << "two minutes of play later it may come";
}

TEST(PacedInterstitial, PauseHoldsTheCountdownAndItsAdvert) {
  RunEndScene s;
  s.glue->playCount = 6;
  s.glue->interstitialPacing.Played(kGap);
  s.ui->ShowInterAdAfterCountdown();
  s.Run(1.5);
  s.world.SetPaused(true);
  s.Step(600);
  EXPECT_EQ(s.glue->interstitials, 0);
  EXPECT_EQ(s.Label("countNumber").text(), "2");
  s.world.SetPaused(false);
  s.Run(1.4);
  EXPECT_EQ(s.glue->interstitials, 0);
  s.Run(0.2);
  EXPECT_EQ(s.glue->interstitials, 1);
}

}  // namespace
