#include "player/BulletManager.h"

#include <string>

#include "match/ObjectPooler.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "records/Leaderboard.h"
#include "records/LeaderboardLine.h"
#include "shop/WaveSummary.h"

void BulletManager::SetDame(int value) {
  dame = value;
}

void BulletManager::OnEnable() {
  lifeTime = kLifeTime;
}

void BulletManager::Update() {
  engine::Transform& t = transform();
  t.SetPosition(t.position() + t.forward() * (kSpeed * engine::Time::deltaTime()));
  if (lifeTime <= 0.0f) {
    BackToPool();
    return;
  }
  lifeTime -= engine::Time::deltaTime();
}

void BulletManager::OnCollisionEnter(const engine::Collision& collision) {
  // The sweep of one step can meet several things; only the first one counts.
  if (!gameObject().activeInHierarchy() || !collision.gameObject) return;
  engine::SceneObject& other = *collision.gameObject;
  const glm::vec3 point = collision.GetContact(0).point;
  if (other.CompareTag("Enemy")) {
    if (auto* monster = other.GetComponentInParent<EnemyController>()) HitMonster(*monster, point);
    SpawnImpact(point);
    BackToPool();
    return;
  }
  if (other.CompareTag("Wall")) {
    if (!isNoHitWall) SpawnImpact(point);
    BackToPool();
  }
}

void BulletManager::HitMonster(EnemyController& monster, const glm::vec3& point) {
  // Several bullets can reach a monster in one step before its own frame marks it dead: only
  // the one that takes its last health is the kill.
  const bool wasAlive = monster.health > 0;
  monster.health -= dame;
  monster.GetHit();
  const bool killed = wasAlive && monster.health <= 0 && !monster.isDead;
  // Every fighter's kill scores on the board; the rest is the human fighter's alone.
  if (killed && Leaderboard::ins)
    Leaderboard::ins->CreditKill(isPlayer ? LeaderboardLine::kPlayerId : aIId);
  if (!isPlayer || !UIManager::ins) return;
  WaveSummary::Hit();
  UIManager& ui = *UIManager::ins;
  ui.ActiveHeathBossBar(monster.startHeath, monster.health);
  ui.AddDamageText(point, std::to_string(dame), killed ? kKillTextColor : kDamageTextColor,
                   killed ? kKillTextScale : kDamageTextScale);
  if (!killed) return;
  monster.AddPointDeadNote();
  ui.ActiveKillIcon();
}

void BulletManager::SpawnImpact(const glm::vec3& point) {
  // An empty impact pool costs the look only.
  if (ObjectPooler::ins)
    ObjectPooler::ins->SpawnFormPool(PoolTag(impactEnumTags), point, transform().rotation());
}

void BulletManager::BackToPool() {
  if (ObjectPooler::ins)
    ObjectPooler::ins->EnQueueObject(PoolTag(bulletEnumTags), gameObject());
  else
    gameObject().SetActive(false);
}
