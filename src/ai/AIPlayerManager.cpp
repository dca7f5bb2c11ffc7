/*
 * Drives one teammate from Update: without an active target it stands still and picks a monster,
 * otherwise it turns and lets Engage choose movement by distance. Engage works through HeadFor or
 * Stop, which share heading_ and headedFor_ to limit path requests, and through SetMoves for the
 * animation. GetDame only lowers health; the check at the end of Update turns that into OnDeath,
 * whose coroutine leaves the ragdoll and destroys the object.
 */
#include "ai/AIPlayerManager.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "ai/AIName.h"
#include "ai/RangdollPlayerSkin.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "records/Leaderboard.h"

void AIPlayerManager::Awake() {
  // Replaces the base's creation step: health stays at the constructor's value.
  agent = GetComponent<engine::NavMeshAgent>();
  if (agent) agent->SetEnabled(true);
}

void AIPlayerManager::Start() {
  const int looks = skin ? static_cast<int>(skin->heahMeshs.size()) : 0;
  // Kept in randomSkin rather than only passed on, because Death dresses the ragdoll from it.
  if (looks > 0) randomSkin = static_cast<std::uint8_t>(engine::RandomRange(0, looks));
  if (skin) skin->Init(randomSkin, false);
  isAI = true;
  isAttack = true;
  JoinLeaderboard();
}

void AIPlayerManager::JoinLeaderboard() {
  if (!Leaderboard::ins) return;
  const AIName* name = GetComponentInChildren<AIName>(true);
  idAI = Leaderboard::ins->RegisterFighter(name ? name->currentName : gameObject().name());
}

void AIPlayerManager::Update() {
  if (isDeath) return;
  // A target picked here is first acted on in the next frame, when the other branch runs.
  if (!currentTarget || !currentTarget->activeInHierarchy()) {
    StandStill();
    currentTarget = FindTargetNear();
  } else if (isAttack) {
    RotationToTarget();
    Engage();
  }
  if (healthPlayer <= 0 && !isDeath) OnDeath();
}

void AIPlayerManager::StandStill() {
  Stop();
  SetMoves(false, false, false);
}

void AIPlayerManager::Engage() {
  const glm::vec3 target = currentTarget->transform().position();
  const float d = glm::distance(transform().position(), target);
  // With the default ranges, 12 units away means run, 4 means back away, and 5 to 10, both ends
  // included, means stand and shoot.
  if (d > stoppingDistanceForAttack) {
    HeadFor(target);
    SetMoves(true, false, false);
  } else if (d < safeDistance) {
    HeadFor(BackAwayPoint(target));
    SetMoves(true, true, true);
  } else {
    SetMoves(false, true, false);
    Stop();
  }
}

void AIPlayerManager::HeadFor(const glm::vec3& point) {
  if (!agent) return;
  agent->isStopped = false;
  // Measured from the last accepted point, not last frame's, so small steps add up: at 0.1 units a
  // frame, 0.1 and 0.2 keep the path and 0.3 asks for a new one.
  const bool near = glm::distance(point, headedFor_) <= kRetargetDistance;
  if (heading_ && near && agent->hasDestination()) return;
  // A refused request leaves heading_ false, so the next call tries again.
  heading_ = agent->SetDestination(point);
  if (heading_) headedFor_ = point;
}

void AIPlayerManager::Stop() {
  heading_ = false;
  if (agent) agent->isStopped = true;
}

void AIPlayerManager::SetMoves(bool run, bool shoot, bool runShoot) {
  if (engine::Animator* held = animator.get()) moves_.Set(*held, {run, shoot, runShoot});
}

void AIPlayerManager::RotationToTarget() {
  const glm::vec3 toTarget = currentTarget->transform().position() - transform().position();
  const glm::vec3 up = transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::quat wanted = engine::LookRotation(toTarget, up);
  // At 1/60 s this is about 0.13 of the remaining angle; the cap stops frames longer than 0.125 s
  // from turning past the target.
  const float fraction = std::min(1.0f, kTurnRate * engine::Time::deltaTime());
  transform().SetRotation(glm::slerp(transform().rotation(), wanted, fraction));
}

void AIPlayerManager::FindRandomTarget() {
  currentTarget = FindTargetNear();
}

std::vector<engine::SceneObject*> AIPlayerManager::MonsterList() {
  std::vector<engine::SceneObject*> monsters;
  if (!TargetManager::ins || !TargetManager::ins->monster) return monsters;
  for (const auto& child : TargetManager::ins->monster->children()) monsters.push_back(child.get());
  return monsters;
}

// Resting monsters count too: a pick that is inactive is replaced in the next frame.
engine::SceneObject* AIPlayerManager::FindTargetNear() {
  const auto monsters = MonsterList();
  if (monsters.empty()) return nullptr;
  return monsters[engine::RandomRange(0, static_cast<int>(monsters.size()))];
}

void AIPlayerManager::GetDame(int dame) {
  healthPlayer -= dame;
}

void AIPlayerManager::OnDeath() {
  // Set before the coroutine starts, so that later Updates return at once and death is not begun
  // again.
  isDeath = true;
  StartCoroutine(Death());
}

engine::Routine AIPlayerManager::Death() {
  if (ragdoll) {
    engine::SceneObject& body =
        engine::Instantiate(ragdoll, transform().position(), transform().rotation());
    if (auto* look = body.GetComponent<RangdollPlayerSkin>()) look->Init(randomSkin, false);
  }
  if (UIManager::ins) UIManager::ins->Set_PlayerCount(-1);
  co_await engine::WaitForEndOfFrame{};
  engine::Destroy(gameObject());
}
