#pragma once
// The first monster kind's ability: a short burst of extra damage per attack.

#include "monsters/IAbilityMonster.h"
#include "platform/core/Ref.h"

class EnemyController;

class MONSTER_01_ABILITY : public IAbilityMonster {
 public:
  engine::Ref<EnemyController> enemyController;  // on the same object; found on creation
  int dame = 50;                                 // added to the monster's damage while active

  void Active() override;
  void Deavtive() override;
  engine::Routine Cooldown(float time) override;

 protected:
  void Awake() override;
};
