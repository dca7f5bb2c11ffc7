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
#include "platform/core/Floats4.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

bool Alive(const EnemyController* enemy) {
  return enemy && enemy->isActiveAndEnabled() && !enemy->isDead;
}

using engine::Floats4;
constexpr size_t kLanes = 4;
constexpr float kFar = std::numeric_limits<float>::infinity();

Floats4 Four(const std::vector<float>& axis, size_t at) {
  return engine::LoadFloats4(axis.data() + at);
}

int Wave() {
  return LevelManager::ins ? LevelManager::ins->waveCurrent : 0;
}

}  // namespace

void StuckWaveGuard::FindFighters(Fighters& at) {
  at.x.clear();
  at.y.clear();
  at.z.clear();
  auto add = [&at](const glm::vec3& p) {
    at.x.push_back(p.x);
    at.y.push_back(p.y);
    at.z.push_back(p.z);
  };
  if (TargetManager::ins && TargetManager::ins->player)
    for (const auto& fighter : TargetManager::ins->player->children())
      if (fighter->activeInHierarchy()) add(fighter->transform().position());
  while (at.x.size() % kLanes != 0) add(glm::vec3(kFar));
}

// The root of the smallest square is the smallest root, so one root is taken, not one per
// fighter. Each lane sums a square as glm's dot product does, and the smallest is the smallest
// in any order; a place at infinity squares to infinity (or to no number, from a monster at
// infinity), never taken.
float StuckWaveGuard::NearestFighter(const glm::vec3& from, const Fighters& fighters) {
  Floats4 nearest = {kFar, kFar, kFar, kFar};
  for (size_t i = 0; i < fighters.x.size(); i += kLanes) {
    const Floats4 dx = from.x - Four(fighters.x, i);
    const Floats4 dy = from.y - Four(fighters.y, i);
    const Floats4 dz = from.z - Four(fighters.z, i);
    const Floats4 square = dx * dx + dy * dy + dz * dz;
    nearest = square < nearest ? square : nearest;
  }
  return std::sqrt(std::min({nearest[0], nearest[1], nearest[2], nearest[3]}));
}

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
  turn_ = (turn_ + 1) % kWatchEvery;
  bool anyAlive = false;
  for (size_t i = turn_; i < monsters.size(); i += kWatchEvery) {
    Watched& w = watched_[i];
    engine::SceneObject* monster = monsters[i].get();
    if (w.monster.get() != monster) w = {monster, nullptr, false, 0, {}};
    if (!w.enemy) w.enemy = monster->GetComponent<EnemyController>();
    EnemyController* enemy = w.enemy.get();
    // A monster back in its pool starts afresh when the pool hands it out again, even one
    // sent out again between two of its turns.
    if (!Alive(enemy)) {
      w.watching = false;
      continue;
    }
    anyAlive = true;
    if (w.life != enemy->lives()) w.watching = false;
    w.life = enemy->lives();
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
