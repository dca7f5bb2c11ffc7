#pragma once
// A monster ability: a component on the monster that the controller's countdown fires.

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

class IAbilityMonster : public engine::Behaviour {
 public:
  virtual void Active() = 0;
  // Ends the ability at once.
  virtual void Deavtive() = 0;
  // Ends the ability after time seconds and rearms the countdown.
  virtual engine::Routine Cooldown(float time) = 0;
};
