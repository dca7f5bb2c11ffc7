#pragma once
// The human fighter's four weapons, one shown at a time. Equipping one shows its model, points
// the animation-event relay at it and gives the fighter that weapon's animation controller
// (whose shooting clip sets the rate of fire). Weapon buffs equip through Player::ChangeGun.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/IWeaponDataList.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine
class AimSolver;
class PlayerEventHepler;
class WeaponManager;

class WeaponDataList : public engine::Behaviour, public IWeaponDataList {
 public:
  static constexpr int kWeaponCount = 4;
  // In the aimed hand's frame: a little right of and below straight ahead, where the gun's
  // barrel runs as the hand holds it.
  static constexpr glm::vec3 kAimAxis{0.09f, -0.3f, 1.0f};

  WeaponType weaponType = WeaponType::WEAPON_01;  // equipped on the first frame
  engine::Ref<engine::Animator> player;           // whose controller is swapped per weapon
  engine::Ref<AimSolver> aimSolver;               // bends the body toward the aim
  // One per WeaponType, indexed by its value.
  std::vector<std::shared_ptr<const engine::AnimatorController>> animatorWeapons;
  std::vector<engine::Ref<WeaponManager>> weaponManagers;
  engine::Ref<PlayerEventHepler> playerEventHepler;

  void InitWeapon(WeaponType weaponType) override;

 protected:
  void Start() override;
};
