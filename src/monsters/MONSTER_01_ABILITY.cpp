/*
 * Adds a fixed amount to the controller's damage and takes it off again by one of three ways: the
 * timed routine, an early Deavtive or the object being disabled. All three go through
 * TakeOffBoost, where boosted_ makes a second ending harmless.
 */
#include "monsters/MONSTER_01_ABILITY.h"

#include "monsters/EnemyController.h"
#include "platform/core/Log.h"

void MONSTER_01_ABILITY::Awake() {
  enemyController = GetComponent<EnemyController>();
}

void MONSTER_01_ABILITY::Active() {
  engine::Log::Line("test");
  if (!enemyController) return;
  // With the default values the monster's damage goes from 10 to 60 and, once the boost is taken
  // off, back to 10.
  enemyController->dame += dame;
  boosted_ = true;
  cooldown_ = StartCoroutine(Cooldown(enemyController->durationTime));
}

engine::Routine MONSTER_01_ABILITY::Cooldown(float time) {
  co_await engine::WaitForSeconds{time};
  // The routine is finishing by itself, so its id is dropped and a later Deavtive will not try to
  // stop it.
  cooldown_ = 0;
  EnemyController* monster = enemyController.get();
  if (!monster) co_return;
  monster->isActiveAbility = false;
  TakeOffBoost();
  monster->cooldownAbility = monster->cooldownAbilityStart;
}

void MONSTER_01_ABILITY::Deavtive() {
  StopCoroutine(cooldown_);
  cooldown_ = 0;
  if (!enemyController) return;
  enemyController->isActiveAbility = false;
  TakeOffBoost();
}

void MONSTER_01_ABILITY::OnDisable() {
  cooldown_ = 0;  // the engine has ended the routine already
  EnemyController* monster = enemyController.get();
  if (!monster) return;
  monster->isActiveAbility = false;
  TakeOffBoost();
  monster->cooldownAbility = monster->cooldownAbilityStart;
}

void MONSTER_01_ABILITY::TakeOffBoost() {
  if (!boosted_ || !enemyController) return;
  boosted_ = false;
  enemyController->dame -= dame;
}
