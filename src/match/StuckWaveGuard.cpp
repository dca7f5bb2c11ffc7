#include "match/StuckWaveGuard.h"

#include <algorithm>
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

std::vector<EnemyController*> MonstersAlive() {
  std::vector<EnemyController*> alive;
  if (!TargetManager::ins || !TargetManager::ins->monster) return alive;
  for (const auto& child : TargetManager::ins->monster->children()) {
    auto* enemy = child->GetComponent<EnemyController>();
    if (Alive(enemy)) alive.push_back(enemy);
  }
  return alive;
}

// Where the active fighters stand, looked up once a frame rather than once per monster.
std::vector<glm::vec3> FighterPositions() {
  std::vector<glm::vec3> at;
  if (!TargetManager::ins || !TargetManager::ins->player) return at;
  for (const auto& fighter : TargetManager::ins->player->children())
    if (fighter->activeInHierarchy()) at.push_back(fighter->transform().position());
  return at;
}

// World units to the nearest of the fighters; infinite with none.
float NearestFighter(const glm::vec3& from, const std::vector<glm::vec3>& fighters) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const glm::vec3& fighter : fighters)
    nearest = std::min(nearest, glm::distance(from, fighter));
  return nearest;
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
  for (auto& [enemy, p] : progress_) p.since = now;
  if (counterDisagreesSince_ >= 0.0f) counterDisagreesSince_ = now;
}

void StuckWaveGuard::WatchMonsters(float now) {
  ++look_;
  fighters_ = FighterPositions();
  const std::vector<EnemyController*> alive = MonstersAlive();
  for (EnemyController* enemy : alive) Watch(*enemy, now);
  // A monster back in its pool starts afresh when the pool hands it out again.
  std::erase_if(progress_, [this](const auto& entry) { return entry.second.look != look_; });
  CheckCounter(now, !alive.empty());
}

void StuckWaveGuard::Watch(EnemyController& enemy, float now) {
  const float nearest = NearestFighter(enemy.transform().position(), fighters_);
  auto [it, fresh] = progress_.try_emplace(&enemy, Progress{nearest, now, look_});
  Progress& p = it->second;
  p.look = look_;
  if (fresh) return;
  // With no fighter standing there is nobody to come closer to.
  const bool noFighter = nearest == std::numeric_limits<float>::infinity();
  const bool fighting = nearest <= enemy.stoppingDistance + kReachSlack;
  if (noFighter || fighting || nearest <= p.nearest - kMinProgress) {
    p = {nearest, now, look_};
    return;
  }
  if (now - p.since < kStuckSeconds) return;
  PutBack(enemy);
  p = {NearestFighter(enemy.transform().position(), fighters_), now, look_};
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
