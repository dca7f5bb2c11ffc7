// The run kept across a killed app, on the real battle: the shop saves the run as it opens, and
// a battle started to continue it opens that wave's shop with the same fighter, weapon,
// teammates and kills.
#include "match/RunKeeper.h"

#include <gtest/gtest.h>

#include "LoadedBattle.h"
#include "ai/AIPlayerManager.h"
#include "match/LevelManager.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "records/Leaderboard.h"
#include "shop/ShopManager.h"

namespace {

class RunKeeperTest : public battletest::LoadedBattle {
 protected:
  bool ShopOpen() const { return UIManager::ins->shopManager->gameObject().activeSelf(); }
  // A run some waves in: every saved value away from its start.
  void PlaySomeWaves() {
    LevelManager& level = *LevelManager::ins;
    level.waveCurrent = 5;
    level.enemySpawnValue = 5;
    level.round = 10;
    PlayerController& fighter = *PlayerController::ins;
    fighter.healthPlayerMax = 250;
    fighter.healthPlayer = 180;
    fighter.speed = 4.0f;
    fighter.atkSpeed = 1.5f;
    fighter.playerDame = 8;
    fighter.ChangeGun(WeaponType::WEAPON_03);
    fighter.bulletCurrent = 77;
    level.InitAIPlayer();
    level.InitAIPlayer();
    for (int i = 0; i < 9; ++i) Leaderboard::ins->AddPoint(0);
  }
  int Teammates() const {
    int n = 0;
    for (const auto& f : TargetManager::ins->player->children())
      n += f->GetComponent<AIPlayerManager>() != nullptr;
    return n;
  }
};

TEST_F(RunKeeperTest, ShopSavesTheRunAndContinuingOpensThatShopWithTheSameState) {
  Load();
  PlaySomeWaves();
  RunFrames(UIManager::kShopDelay + 0.2f);
  ASSERT_TRUE(ShopOpen());
  const std::optional<SavedRun> saved = SavedRun::Load();
  ASSERT_TRUE(saved) << "the open shop saved nothing";
  EXPECT_EQ(saved->wave, 5);
  EXPECT_EQ(saved->weapon, static_cast<int>(WeaponType::WEAPON_03));
  EXPECT_EQ(saved->teammates, 2);
  EXPECT_EQ(saved->kills, 9);
  EXPECT_EQ(saved->health, 180);

  RunKeeper::ContinueNextBattle();
  world.LoadScene(content::kBattleSceneIndex);
  Step();
  RunFrames(UIManager::kShopDelay + 0.2f);
  ASSERT_TRUE(ShopOpen());
  EXPECT_EQ(RunKeeper::Capture(), *saved);
  EXPECT_EQ(Teammates(), 2);
  EXPECT_EQ(UIManager::ins->heathPlayer->text(), "180");
  EXPECT_EQ(UIManager::ins->bulletCount->text(), "77");
  EXPECT_EQ(UIManager::ins->playerCountText->text(), "2");
}

TEST_F(RunKeeperTest, BattleNotAskedToContinueStartsAFreshRunAndTheEndedRunLeavesNoSave) {
  Load();
  PlaySomeWaves();
  RunFrames(UIManager::kShopDelay + 0.2f);
  ASSERT_TRUE(SavedRun::Load());
  world.LoadScene(content::kBattleSceneIndex);
  Step(2);
  EXPECT_EQ(LevelManager::ins->waveCurrent, 1);
  EXPECT_EQ(PlayerController::ins->healthPlayer, PlayerController::ins->healthPlayerMax);
  RunKeeper::RunEnded();
  EXPECT_FALSE(SavedRun::Load());
}

}  // namespace
