/*
 * Keeps a battle at a steady load and tallies what happens in it. The constructor sets up the
 * fighters and sends in the first crowd; after that each Step must be followed by AfterStep, which
 * compares the scene with what it remembered from the previous look. Shots, hits, kills, respawns
 * and strikes add up over the run, while counters() works out the chasing, running and teammate
 * figures from the scene as it stands.
 */
#include "BattleWorkload.h"

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "ai/AIPlayerManager.h"
#include "match/LevelManager.h"
#include "match/ObjectPooler.h"
#include "match/RandomPoint.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/core/SceneObject.h"
#include "player/BulletManager.h"
#include "player/PlayerController.h"

namespace bench {

namespace {

using engine::SceneObject;

constexpr const char* kEnemyPool = "ENEMY";
// Matched against the names of the pooler's child groups; bullets in a group with another name go
// uncounted.
constexpr const char* kBulletPools[] = {"WEAPON_01_Bullet", "WEAPON_03_Bullet", "WEAPON_04_Bullet"};

std::vector<Player*> Fighters() {
  std::vector<Player*> out;
  for (const auto& child : TargetManager::ins->player->children())
    if (auto* fighter = child->GetComponent<Player>()) out.push_back(fighter);
  return out;
}

}  // namespace

BattleWorkload::BattleWorkload(int monsters) : run_(monsters), monsters_(monsters) {
  PlayerController& human = *PlayerController::ins;
  // Standing still, shooting whatever crosses the view, never short of rounds; hits reach it.
  human.isMoveByKey = false;
  human.isImmotal = false;
  human.isInfinityBullet = true;
  for (int i = 0; i < kTeammates; ++i) LevelManager::ins->InitAIPlayer();
  // The first crowd takes the same path as later returns, so it is already included in the
  // respawns counter.
  SendIn();
}

void BattleWorkload::Step() {
  run_.world().Step(BattleRun::kFrame);
}

void BattleWorkload::AfterStep() {
  CountShots();
  UndoStrikes();
  // A body can stay dead for several frames; dead_ makes it count once, until SendIn erases the
  // mark and its next death counts again.
  for (const auto& child : TargetManager::ins->monster->children()) {
    const auto* enemy = child->GetComponent<EnemyController>();
    if (!enemy || !enemy->isDead || dead_.count(child.get())) continue;
    dead_.insert(child.get());
    ++counters_.kills;
  }
  SendIn();
}

// Monsters back in the pool go out again at once, so the crowd stays the size asked for.
void BattleWorkload::SendIn() {
  ObjectPooler& pools = *ObjectPooler::ins;
  while (pools.Available(kEnemyPool) > 0) {
    engine::Transform* point = RandomPoint::ins->GetRandomMonsterPos();
    SceneObject* monster =
        pools.SpawnFormPool(kEnemyPool, point->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // AfterStep and counters() look for monsters only under this parent.
    monster->SetParent(TargetManager::ins->monster.get(), true);
    auto& enemy = *monster->GetComponent<EnemyController>();
    enemy.runSpeed = LevelManager::kMonsterRunSpeed;
    enemy.InitEnemy(kRespawnHealth, false);
    dead_.erase(monster);
    UIManager::ins->Set_MonsterCount(1);
    ++counters_.respawns;
  }
}

// A bullet seen flying with time left that is gone by the next look ended on something.
void BattleWorkload::CountShots() {
  std::map<const SceneObject*, float> now;
  for (const auto& group : ObjectPooler::ins->gameObject().children()) {
    bool isBullets = false;
    for (const char* tag : kBulletPools) isBullets |= group->name() == tag;
    if (!isBullets) continue;
    for (const auto& bullet : group->children()) {
      if (!bullet->activeSelf()) continue;
      const float left = bullet->GetComponent<BulletManager>()->lifeTime;
      const auto seen = flying_.find(bullet.get());
      // Time left that has gone up means the same pooled object was fired again between looks: 0.2
      // then 1.5 is a new shot, 0.2 then 0.1 the same flight.
      if (seen == flying_.end() || left > seen->second) ++counters_.shots;
      now[bullet.get()] = left;
    }
  }
  // Old keys are only compared as addresses, never dereferenced.
  for (const auto& [bullet, left] : flying_)
    if (!now.count(bullet) && left > 0.0f) ++counters_.hits;
  flying_ = std::move(now);
}

void BattleWorkload::UndoStrikes() {
  for (Player* fighter : Fighters()) {
    const int lost = fighter->healthPlayerMax - fighter->healthPlayer;
    if (lost <= 0) continue;
    // Whole blows only: 30 health lost adds 3 strikes, 25 adds 2, and the refill restores
    // everything either way.
    counters_.strikes += lost / kStrikeDamage;
    fighter->healthPlayer = fighter->healthPlayerMax;
  }
}

WorkloadCounters BattleWorkload::counters() const {
  WorkloadCounters out = counters_;
  for (const auto& child : TargetManager::ins->monster->children()) {
    const auto* enemy = child->GetComponent<EnemyController>();
    if (!child->activeSelf() || !enemy || !enemy->currentTarget) continue;
    if (!enemy->currentTarget->activeInHierarchy()) continue;
    ++out.chasing;
    const glm::vec3 target = enemy->currentTarget->transform().position();
    // Adds 1 only when strictly beyond the stopping distance; a monster exactly at it counts as
    // chasing but not running.
    out.running += glm::distance(child->transform().position(), target) > enemy->stoppingDistance;
  }
  for (Player* fighter : Fighters()) out.teammates += fighter->isAI && !fighter->isDeath;
  return out;
}

}  // namespace bench
