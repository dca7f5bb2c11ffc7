/*
 * Turns one pooled object into the ragdoll of a given skin index and counts down to its return.
 * InitRagdoll starts each new use: it hides what the last use left visible, refills the countdown
 * and shows the chosen body, and Update then runs the time out.
 */
#include "monsters/EnemyRagdollManager.h"

#include <string>

#include "match/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

engine::Animator* EnemyRagdollManager::AnimatorOf(engine::SceneObject& body) {
  return body.GetComponentInChildren<engine::Animator>(true);
}

void EnemyRagdollManager::InitRagdoll(int value) {
  for (auto& body : ragdoll)
    if (body && body->activeSelf()) body->SetActive(false);
  if (value < 0 || value >= static_cast<int>(ragdoll.size()) || !ragdoll[value]) {
    engine::Log::Line(gameObject().name() + ": no ragdoll body " + std::to_string(value));
    return;
  }
  engine::SceneObject& body = *ragdoll[value];
  engine::Animator* animator = AnimatorOf(body);
  // A limp body was left with its animator off by its last use, so it is switched on before the
  // body is shown and off again only afterwards.
  if (animator) animator->SetEnabled(true);
  timeDestroy = kLifeTime;
  body.SetActive(true);
  const bool keepsAnimating = value == kAnimatedBodyA || value == kAnimatedBodyB;
  if (animator && !keepsAnimating) animator->SetEnabled(false);
}

void EnemyRagdollManager::Update() {
  // The frame that brings the countdown to zero or below still returns here; the object is handed
  // back on the next one.
  if (timeDestroy > 0.0f) {
    timeDestroy -= engine::Time::deltaTime();
    return;
  }
  if (ObjectPooler::ins)
    ObjectPooler::ins->EnQueueObject("ENEMY_RAGDOLL", gameObject());
  else
    gameObject().SetActive(false);
}
