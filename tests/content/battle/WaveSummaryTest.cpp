// The shop's summary of the last wave on the real battle: hidden before any wave, then the
// human fighter's kills, shots, hits, damage taken and the wave's time, counted only while the
// wave was out and started afresh with the next.
#include "shop/WaveSummary.h"

#include <gtest/gtest.h>

#include <string>

#include "LoadedBattle.h"
#include "match/LevelManager.h"
#include "match/UIManager.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "records/Leaderboard.h"
#include "shop/ShopManager.h"

namespace {

class WaveSummaryTest : public battletest::LoadedBattle {
 protected:
  std::string TextOf(const char* name) const {
    return world.Find(name)->GetComponent<engine::Text>()->text();
  }
  // Claims the wave and runs the countdown through to the spawn.
  void StartWave() {
    LevelManager::ins->Init();
    RunFrames(LevelManager::kCountdownStep * 4 + 0.1f);
    ASSERT_GT(UIManager::ins->MonsterCount(), 0);
  }
  void ClearWaveToTheShop() {
    input->PressKey(engine::KeyCode::F5);
    Step();
    input->ReleaseKey(engine::KeyCode::F5);
    RunFrames(UIManager::kWinPopupDelay + UIManager::kWinPopupSeconds + 0.2f);
    ASSERT_TRUE(UIManager::ins->shopManager->gameObject().activeSelf());
  }
};

TEST_F(WaveSummaryTest, ShopShowsWhatTheLastWaveTookAndTheNextStartsAfresh) {
  Load();
  RunFrames(UIManager::kShopDelay + 0.2f);
  EXPECT_FALSE(Shown("waveSummary")) << "no wave fought yet";
  // Without rounds the fighter fires only the shots counted below, not at whichever monster of
  // the wave happens to walk into its cross-hair.
  PlayerController::ins->bulletCurrent = 0;
  LevelManager::ins->Init();
  WaveSummary::Shot();  // in the countdown: no wave is out
  RunFrames(LevelManager::kCountdownStep * 4 + 0.1f);
  for (int i = 0; i < 4; ++i) WaveSummary::Shot();
  for (int i = 0; i < 3; ++i) WaveSummary::Hit();
  Leaderboard::ins->CreditKill(0);
  Leaderboard::ins->CreditKill(0);
  PlayerController::ins->GetDame(15);
  PlayerController::ins->isImmotal = true;
  PlayerController::ins->GetDame(40);  // ignored: it took nothing
  RunFrames(65.0f);
  ClearWaveToTheShop();

  EXPECT_TRUE(Shown("waveSummary"));
  EXPECT_EQ(TextOf("summaryKills"), "KILLS 2");
  EXPECT_EQ(TextOf("summaryShots"), "SHOTS 4");
  EXPECT_EQ(TextOf("summaryHits"), "HITS 3 (75%)");
  EXPECT_EQ(TextOf("summaryDamage"), "DAMAGE TAKEN 15");
  EXPECT_EQ(TextOf("summaryTime"), "TIME 1:05");

  StartWave();
  ClearWaveToTheShop();
  EXPECT_EQ(WaveSummary::ins->last(),
            (WaveSummary::Tally{0, 0, 0, 0, WaveSummary::ins->last().seconds}));
  EXPECT_EQ(TextOf("summaryHits"), "HITS 0 (0%)");
}

TEST(WaveSummaryTime, MinutesAndSecondsOfTheWave) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {0.0f, "0:00"}, {9.99f, "0:09"}, {65.0f, "1:05"}, {600.0f, "10:00"}, {-3.0f, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(WaveSummary::TimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
