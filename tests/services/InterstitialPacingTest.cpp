// Which interstitial requests are shown: a table over the waves started since launch, whether a
// wave is fought, the play since the last one and whether the countdown has run.
#include "services/InterstitialPacing.h"

#include <gtest/gtest.h>

namespace {

using Decision = InterstitialPacing::Decision;
constexpr float kGap = InterstitialPacing::kMinPlaySecondsBetween;

struct PacingCase {
  const char* what;
  int wavesStarted;
  bool waveRunning;
  float played;  // seconds of play since the last one
  bool countdownDone;
  Decision expected;
};

TEST(InterstitialPacing, DecidesEachRequestByWavesFightPlayAndCountdown) {
  const PacingCase cases[] = {
      {"a later won wave, countdown still to run", 6, false, kGap, false, Decision::CountDownFirst},
      {"the same once counted down", 6, false, kGap, true, Decision::Show},
      {"the third wave of a launch", 3, false, 10 * kGap, true, Decision::EarlyWaves},
      {"the fourth wave of a launch", 4, false, kGap, true, Decision::Show},
      {"no wave started yet", 0, false, 10 * kGap, false, Decision::EarlyWaves},
      {"monsters being fought", 9, true, 10 * kGap, true, Decision::WaveRunning},
      {"a second short of two minutes", 9, false, kGap - 1.0f, true, Decision::TooSoon},
      {"early waves outrank the rest", 2, true, 0.0f, false, Decision::EarlyWaves},
  };
  for (const PacingCase& c : cases) {
    SCOPED_TRACE(c.what);
    InterstitialPacing pacing;
    pacing.Played(c.played);
    EXPECT_EQ(pacing.Decide({c.wavesStarted, c.waveRunning, c.countdownDone}), c.expected);
  }
}

TEST(InterstitialPacing, EachShownOneStartsTheTwoMinutesAgainAndOnlyPlayCounts) {
  InterstitialPacing pacing;
  const InterstitialPacing::Request after{8, false, true};
  pacing.Played(kGap);
  ASSERT_EQ(pacing.Decide(after), Decision::Show);
  pacing.Shown();
  EXPECT_EQ(pacing.Decide(after), Decision::TooSoon);
  pacing.Played(-5.0f);  // a clock going backwards gives no play
  pacing.Played(kGap - 0.5f);
  EXPECT_EQ(pacing.Decide(after), Decision::TooSoon);
  pacing.Played(0.5f);
  EXPECT_EQ(pacing.Decide(after), Decision::Show);
}

}  // namespace
