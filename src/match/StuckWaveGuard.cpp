#include "match/StuckWaveGuard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "match/LevelManager.h"
#include "match/RandomPoint.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

bool Alive(const EnemyController* enemy) {
  return enemy && enemy->isActiveAndEnabled() && !enemy->isDead;
}

// Where the active fighters stand, looked up once a frame rather than once per monster.
void FindFighters(std::vector<glm::vec3>& at) {
  at.clear();
  if (!TargetManager::ins || !TargetManager::ins->player) return;
  for (const auto& fighter : TargetManager::ins->player->children())
    if (fighter->activeInHierarchy()) at.push_back(fighter->transform().position());
}

// World units to the nearest of the fighters; infinite with none. The root of the smallest
// square is the smallest root, so one root is taken, not one per fighter.
float NearestFighter(const glm::vec3& from, const std::vector<glm::vec3>& fighters) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const glm::vec3& fighter : fighters) {
    const glm::vec3 d = from - fighter;
    nearest = std::min(nearest, glm::dot(d, d));
  }
  return std::sqrt(nearest);
}

int Wave() {
  return LevelManager::ins ? LevelManager::ins->waveCurrent : 0;
}

}  // namespace

void StuckWaveGuard::Update() {
  const float now = engine::Time::time();
  // The revive offer holds the monsters still and every win off: nothing is stuck meanwhile.
  if (UIManager::ins && UIManager::ins->isRevive) {
    HoldClocks(now);
    return;
  }
  WatchMonsters(now);
}

void StuckWaveGuard::HoldClocks(float now) {
  for (Watched& w : watched_) w.progress.since = now;
  if (counterDisagreesSince_ >= 0.0f) counterDisagreesSince_ = now;
}

void StuckWaveGuard::WatchMonsters(float now) {
  FindFighters(fighters_);
  const engine::SceneObject* parent =
      TargetManager::ins ? TargetManager::ins->monster.get() : nullptr;
  if (!parent) {
    watched_.clear();
    CheckCounter(now, false);
    return;
  }
  const auto& monsters = parent->children();
  watched_.resize(monsters.size());
  bool anyAlive = false;
  for (size_t i = 0; i < monsters.size(); ++i) {
    Watched& w = watched_[i];
    engine::SceneObject* monster = monsters[i].get();
    if (w.monster.get() != monster) w = {monster, nullptr, false, {}};
    if (!w.enemy) w.enemy = monster->GetComponent<EnemyController>();
    EnemyController* enemy = w.enemy.get();
    // A monster back in its pool starts afresh when the pool hands it out again.
    if (!Alive(enemy)) {
      w.watching = false;
      continue;
    }
    anyAlive = true;
    Watch(w, *enemy, now);
  }
  CheckCounter(now, anyAlive);
}

void StuckWaveGuard::Watch(Watched& watched, EnemyController& enemy, float now) {
  const float nearest = NearestFighter(enemy.transform().position(), fighters_);
  Progress& p = watched.progress;
  if (!watched.watching) {
    watched.watching = true;
    p = {nearest, now};
    return;
  }
  // With no fighter standing there is nobody to come closer to.
  const bool noFighter = nearest == std::numeric_limits<float>::infinity();
  const bool fighting = nearest <= enemy.stoppingDistance + kReachSlack;
  if (noFighter || fighting || nearest <= p.nearest - kMinProgress) {
    p = {nearest, now};
    return;
  }
  if (now - p.since < kStuckSeconds) return;
  PutBack(enemy);
  p = {NearestFighter(enemy.transform().position(), fighters_), now};
}

void StuckWaveGuard::PutBack(EnemyController& enemy) {
  engine::Transform* point = RandomPoint::ins ? RandomPoint::ins->GetRandomMonsterPos() : nullptr;
  if (!point) return;
  const glm::vec3 at = point->position();
  enemy.transform().SetPosition(at);
  if (enemy.agent) enemy.agent->Warp(at);
  engine::Log::Line("wave " + std::to_string(Wave()) + ": " + enemy.gameObject().name() +
                    " came no closer to a fighter for " +
                    std::to_string(static_cast<int>(kStuckSeconds)) +
                    " s and was put back at a monster spawn point");
}

void StuckWaveGuard::CheckCounter(float now, bool anyAlive) {
  UIManager* ui = UIManager::ins.get();
  const int counted = ui ? ui->MonsterCount() : 0;
  if (anyAlive || counted <= 0) {
    counterDisagreesSince_ = -1.0f;
    return;
  }
  if (counterDisagreesSince_ < 0.0f) counterDisagreesSince_ = now;
  if (now - counterDisagreesSince_ < kCounterGrace) return;
  counterDisagreesSince_ = -1.0f;
  engine::Log::Line("wave " + std::to_string(Wave()) + ": the counter said " +
                    std::to_string(counted) +
                    " monsters remain but none was in the arena; the wave is won");
  ui->Set_MonsterCount(-counted);
}
