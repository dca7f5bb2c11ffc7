#pragma once
// The relay next to an AI fighter's animation controller: the shooting animation's
// "Event_Shooting" arrives here and goes on to the weapon the fighter carries.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}
class AIWeaponManager;

class AIEventHepler : public engine::Behaviour {
 public:
  engine::Ref<AIWeaponManager> weaponManager;  // set by the weapon choice

  void Event_Shooting();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> animator_;
};
