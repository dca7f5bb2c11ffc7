#pragma once
// The relay next to the fighter's animation controller: the shooting animation's
// "Event_Shooting" arrives here and goes on to the equipped weapon.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}
class WeaponManager;

class PlayerEventHepler : public engine::Behaviour {
 public:
  engine::Ref<WeaponManager> weaponManager;  // the equipped weapon; set at each weapon change

  void Event_Shooting();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> animator_;
};
