/*
 * Copies the battle's state between the live singletons and a SavedRun. Update captures and stores
 * it on the frame the shop is first seen open. Start, when the static flag was set beforehand,
 * loads the record and has a coroutine restore it one frame later. Missing singletons are
 * tolerated: Capture keeps the record's defaults for their values, and Restore skips them.
 */
#include "match/RunKeeper.h"

#include "ai/AIPlayerManager.h"
#include "match/LevelManager.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "player/PlayerController.h"
#include "player/WeaponDataList.h"
#include "player/WeaponManager.h"
#include "records/Leaderboard.h"
#include "records/LeaderboardLine.h"
#include "shop/ShopManager.h"

bool RunKeeper::continueNext_ = false;
int RunKeeper::battleMap = 0;

namespace {

// Looks through the children of TargetManager's player object and counts those that carry an
// AIPlayerManager, are active and are not dead; other children add nothing.
int TeammatesAlive() {
  if (!TargetManager::ins || !TargetManager::ins->player) return 0;
  int alive = 0;
  for (const auto& fighter : TargetManager::ins->player->children()) {
    auto* ai = fighter->GetComponent<AIPlayerManager>();
    alive += ai && fighter->activeInHierarchy() && !ai->isDeath ? 1 : 0;
  }
  return alive;
}

// The weapon shown is the one equipped.
int EquippedWeapon(const PlayerController& fighter) {
  const auto* list = fighter.GetComponent<WeaponDataList>();
  if (!list) return 0;
  for (size_t i = 0; i < list->weaponManagers.size(); ++i)
    if (list->weaponManagers[i] && list->weaponManagers[i]->gameObject().activeSelf())
      return static_cast<int>(i);
  return 0;
}

// The total is held twice, in killPlayerValue and in the player's own leaderboard line, so both
// are set before the ranking is updated.
void RestoreKills(int kills) {
  if (!Leaderboard::ins) return;
  Leaderboard::ins->killPlayerValue = kills;
  for (const auto& line : Leaderboard::ins->leaderBoardPlayerInfos)
    if (line && line->id == LeaderboardLine::kPlayerId) line->killCountVal = kills;
  Leaderboard::ins->UpdateRank();
}

void RestoreFighter(const SavedRun& run) {
  PlayerController* fighter = PlayerController::ins.get();
  if (!fighter) return;
  fighter->healthPlayerMax = run.healthMax;
  fighter->healthPlayer = run.health;
  fighter->speed = run.speed;
  fighter->atkSpeed = run.atkSpeed;
  fighter->playerDame = run.damage;
  fighter->ChangeGun(static_cast<WeaponType>(run.weapon));
  // Set after ChangeGun so that the saved count is what remains, whatever the weapon change does
  // to the ammunition.
  fighter->bulletCurrent = run.ammo;
  if (UIManager::ins) {
    UIManager::ins->UpdateHealthPlayer(run.health);
    UIManager::ins->UpdateBullet(run.ammo);
  }
}

}  // namespace

SavedRun RunKeeper::Capture() {
  SavedRun run;
  if (LevelManager* level = LevelManager::ins.get()) {
    run.wave = level->waveCurrent;
    run.enemySpawnValue = level->enemySpawnValue;
    run.round = level->round;
  }
  if (const PlayerController* fighter = PlayerController::ins.get()) {
    run.health = fighter->healthPlayer;
    run.healthMax = fighter->healthPlayerMax;
    run.speed = fighter->speed;
    run.atkSpeed = fighter->atkSpeed;
    run.damage = fighter->playerDame;
    run.weapon = EquippedWeapon(*fighter);
    run.ammo = fighter->bulletCurrent;
  }
  run.teammates = TeammatesAlive();
  run.kills = Leaderboard::ins ? Leaderboard::ins->killPlayerValue : 0;
  run.map = battleMap;
  return run;
}

void RunKeeper::Restore(const SavedRun& run) {
  if (LevelManager* level = LevelManager::ins.get()) {
    level->waveCurrent = run.wave;
    level->enemySpawnValue = run.enemySpawnValue;
    level->round = run.round;
    // Only the number of teammates is saved, so a record with 3 makes three calls to InitAIPlayer,
    // and nothing of their earlier state comes back.
    for (int i = 0; i < run.teammates; ++i) level->InitAIPlayer();
  }
  RestoreFighter(run);
  RestoreKills(run.kills);
  engine::Log::Line("continuing the saved run at wave " + std::to_string(run.wave) + ": health " +
                    std::to_string(run.health) + ", weapon " + std::to_string(run.weapon));
}

void RunKeeper::Start() {
  if (!continueNext_) return;
  // Cleared before loading, so one request serves one battle even when no record can be loaded.
  continueNext_ = false;
  if (std::optional<SavedRun> run = SavedRun::Load()) StartCoroutine(RestoreAfterSetUp(*run));
}

engine::Routine RunKeeper::RestoreAfterSetUp(SavedRun run) {
  co_await engine::NextFrame{};
  Restore(run);
}

bool RunKeeper::ShopOpen() {
  return UIManager::ins && UIManager::ins->shopManager &&
         UIManager::ins->shopManager->gameObject().activeSelf();
}

void RunKeeper::Update() {
  const bool open = ShopOpen();
  // Saved as the shop opens: a killed app comes back to this shop.
  if (open && !shopWasOpen_) Capture().Store();
  // Remembering the last answer makes the save fire only on the change from closed to open:
  // closed, open, open, closed, open stores twice.
  shopWasOpen_ = open;
}
