#pragma once
// The catcher below the arena: a fighter that falls onto it takes a deadly hit, a monster is
// destroyed (it never returns to its pool). A fighter that outlives the hit (immortal, or with
// more health than the hit takes) is put back at a fighter spawn point instead of lying under
// the arena for good. The fighter counter is left to the fighter's own death handling, so a
// fall counts once.

#include "platform/core/Behaviour.h"

class Player;

class UnderFloor : public engine::Behaviour {
 public:
  static constexpr int kFallDamage = 1000;

 protected:
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  static void CatchFighter(Player& fighter);
  static void CatchMonster(engine::SceneObject& part);
};
