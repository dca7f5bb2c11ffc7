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
  // The end of the boost is a routine, which dies with the object: a monster hidden into its
  // pool mid-boost would come back boosted for good with its countdown stuck. Hiding ends the
  // ability and rearms the countdown in full, so every life starts from the same cooldown.
  void OnDisable() override;

 private:
  // Ending the ability early cancels its pending end and takes off only a boost that is on, so
  // the monster's damage never drifts below its own.
  void TakeOffBoost();

  engine::RoutineId cooldown_ = 0;  // the pending end of the boost
  bool boosted_ = false;            // dame is raised by this ability
};
