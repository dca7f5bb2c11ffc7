#include "monsters/EnemyController.h"

#include <glm/glm.hpp>

#include "match/DataManager.h"
#include "match/LevelManager.h"
#include "match/ObjectPooler.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyRagdollManager.h"
#include "monsters/EnemySkinManager.h"
#include "monsters/MONSTER_01_ABILITY.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/Player.h"

namespace {

const char* const kEnemyPool = "ENEMY";
const char* const kRagdollPool = "ENEMY_RAGDOLL";

int PositiveModulo(int value, int divisor) {
  const int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

}  // namespace

void EnemyController::Awake() {
  enemySkinManager = GetComponent<EnemySkinManager>();
  agent = GetComponent<engine::NavMeshAgent>();
  audioSource = GetComponent<engine::AudioSource>();
  if (agent) agent->speed = runSpeed;
}

void EnemyController::InitEnemy(int heathValue, bool isBoss) {
  ++lives_;
  skinOld = skinValue;
  isDead = false;
  const int skins = enemySkinManager ? static_cast<int>(enemySkinManager->skinEnemy.size()) : 0;
  const int wave = LevelManager::ins ? LevelManager::ins->waveCurrent : 1;
  skinValue = skins > 0 ? PositiveModulo(wave - 1, skins) : 0;
  health = heathValue;
  startHeath = heathValue;
  if (agent) {
    agent->SetEnabled(true);
    agent->speed = runSpeed;
  }
  this->isBoss = isBoss;
  stoppingDistance = isBoss ? kBossStoppingDistance : kStoppingDistance;
  if (enemySkinManager) enemySkinManager->Init();
  InitAbility();
}

void EnemyController::Update() {
  // Each reference is looked through once: a crowd does this hundreds of times a frame.
  const UIManager* ui = UIManager::ins.get();
  const bool holding = ui && ui->isRevive;
  const engine::SceneObject* target = currentTarget.get();
  if (holding) {
    SetRunAttack(false, false);
  } else if (!target || !target->activeInHierarchy()) {
    FindRandomTarget();
  } else {
    Chase(*target);
  }
  // The ability counts down only while the monster fights: not while the revive offer holds
  // everyone still, not once its health is gone.
  if (!holding && !isDead && health > 0) Ability();
  if (health <= 0 && !isDead) {
    isDead = true;
    OnDeath();
  }
}

void EnemyController::Chase(const engine::SceneObject& target) {
  const glm::vec3 at = target.transform().position();
  const bool far = glm::distance(transform().position(), at) > stoppingDistance;
  if (engine::NavMeshAgent* runner = agent.get()) {
    runner->isStopped = !far;
    if (far) AimAt(*runner, at);
  }
  SetRunAttack(far, !far);
}

void EnemyController::AimAt(engine::NavMeshAgent& runner, const glm::vec3& target) {
  if (runner.hasDestination() && glm::distance(target, aimedAt_) <= retargetDistance) return;
  if (runner.SetDestination(target)) aimedAt_ = target;
}

void EnemyController::SetRunAttack(bool run, bool attack) {
  // Most frames nothing changes: the same skin's animator, the same two values again.
  if (engine::Animator* shown = animator.get()) runAttack_.Set(*shown, {attack, run});
}

void EnemyController::GetDame(int dame) {
  health -= dame;
  GetHit();
}

void EnemyController::GetHit() {
  if (DataManager::IsSwitchOn(DataManager::GET_SOUNDFX()) && audioSource) audioSource->Play();
  if (animator) animator->SetTrigger("GetHit");
}

void EnemyController::AddPointDeadNote() {
  if (DataManager::ins) DataManager::ins->SetKillValue(skinValue);
}

void EnemyController::FindRandomTarget() {
  SetRunAttack(false, false);
  currentTarget = FindTargetRandom();
}

std::vector<engine::SceneObject*> EnemyController::PlayerList() const {
  std::vector<engine::SceneObject*> fighters;
  if (!TargetManager::ins || !TargetManager::ins->player) return fighters;
  for (auto& child : TargetManager::ins->player->children()) fighters.push_back(child.get());
  return fighters;
}

engine::SceneObject* EnemyController::FindTargetRandom() const {
  const auto fighters = PlayerList();
  if (fighters.empty()) return nullptr;
  return fighters[engine::RandomRange(0, static_cast<int>(fighters.size()))];
}

void EnemyController::Event_Attack() {
  Player* fighter = currentTarget ? currentTarget->GetComponent<Player>() : nullptr;
  if (!fighter || fighter->isDeath) {
    FindRandomTarget();
    return;
  }
  fighter->GetDame(dame);
}

void EnemyController::OnDeath() {
  StartCoroutine(OnDeathRoutine());
}

engine::Routine EnemyController::OnDeathRoutine() {
  // An empty ragdoll pool costs the look only: the counter must still drop, or the wave is
  // never won.
  engine::SceneObject* body =
      ObjectPooler::ins ? ObjectPooler::ins->SpawnFormPool(kRagdollPool, transform().position(),
                                                           transform().rotation())
                        : nullptr;
  if (body) {
    body->transform().SetLocalScale(glm::vec3(isBoss ? kBossRagdollScale : 1.0f));
    if (auto* ragdoll = body->GetComponent<EnemyRagdollManager>()) ragdoll->InitRagdoll(skinValue);
  }
  co_await engine::WaitForEndOfFrame{};
  // A boss is copied from its template for its wave alone: pooled, it would grow the pool by
  // one every boss wave for as long as the battle lasts. Without a pool the body is still
  // hidden, so a dead monster never strikes again.
  if (isBoss)
    engine::Destroy(gameObject());
  else if (ObjectPooler::ins)
    ObjectPooler::ins->EnQueueObject(kEnemyPool, gameObject());
  else
    gameObject().SetActive(false);
  if (UIManager::ins) UIManager::ins->Set_MonsterCount(-1);
}

void EnemyController::InitAbility() {
  // Every one, not the first: one replaced earlier in this frame is still there until its end.
  for (const auto& component : gameObject().components())
    if (auto* old = dynamic_cast<IAbilityMonster*>(component.get())) engine::Destroy(*old);
  iAbility = nullptr;
  if (monsterID == MonsterID::MONSTER_01)
    iAbility = &gameObject().AddComponent<MONSTER_01_ABILITY>();
  cooldownAbilityStart = cooldownAbility;
}

void EnemyController::Ability() {
  if (isActiveAbility) return;
  if (cooldownAbility <= 0.0f) {
    if (!iAbility) return;
    iAbility->Active();
    isActiveAbility = true;
    return;
  }
  cooldownAbility -= engine::Time::deltaTime();
}
