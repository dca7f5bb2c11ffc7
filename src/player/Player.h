#pragma once
// The fighter base: the state every fighter shares (health, speed, attack speed, bonus damage,
// the dead flag, its animation controller) and the operations through which monsters, the
// under-floor, buffs and rewards act on it. The subclasses notice death in their own frame.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/WeaponType.h"

namespace engine {
class Animator;
}

class Player : public engine::Behaviour {
 public:
  int healthPlayer = 100;     // may go below zero and above healthPlayerMax
  int healthPlayerMax = 100;  // restored at set-up and on revive
  float speed = 3.0f;         // run speed, world units per second
  float atkSpeed = 1.0f;      // mirrored into the animation parameter "IncreaseSpeed"
  float firstSpeed = 0.0f;    // speed as it was when the stats were initialised
  int playerDame = 0;         // added to the damage of every bullet this fighter fires
  bool isDeath = false;
  engine::Ref<engine::Animator> animator;  // receives "Death" and "IncreaseSpeed"
  bool isAI = false;

  // Lowers health only; death is seen by the subclass's next frame.
  virtual void GetDame(int dame);
  // Marks the fighter dead and shows the death pose.
  virtual void OnDeath();

  // No cap at healthPlayerMax; the display shows the new total.
  void AddHeath(int value);
  void AddSpeed(float speedValue);
  void AddDame(int dameValue);
  // Called with 0 after a weapon change so the value survives the controller swap.
  void AddAtkSpeed(float atkspeed);
  // Asks the weapon list on this object to equip the weapon; nothing without one.
  void ChangeGun(WeaponType weaponType);

 protected:
  // A plain fighter starts at full health; the subclasses replace this step.
  void Awake() override;
};
