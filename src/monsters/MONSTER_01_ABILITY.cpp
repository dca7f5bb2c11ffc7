#include "monsters/MONSTER_01_ABILITY.h"

#include "monsters/EnemyController.h"
#include "platform/core/Log.h"

void MONSTER_01_ABILITY::Awake() {
  enemyController = GetComponent<EnemyController>();
}

void MONSTER_01_ABILITY::Active() {
  engine::Log::Line("test");
  if (!enemyController) return;
  enemyController->dame += dame;
  StartCoroutine(Cooldown(enemyController->durationTime));
}

engine::Routine MONSTER_01_ABILITY::Cooldown(float time) {
  co_await engine::WaitForSeconds{time};
  EnemyController* monster = enemyController.get();
  if (!monster) co_return;
  monster->isActiveAbility = false;
  monster->dame -= dame;
  monster->cooldownAbility = monster->cooldownAbilityStart;
}

void MONSTER_01_ABILITY::Deavtive() {
  if (!enemyController) return;
  enemyController->isActiveAbility = false;
  enemyController->dame -= dame;
}
