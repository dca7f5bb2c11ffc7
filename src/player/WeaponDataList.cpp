/*
 * Equips a weapon by its WeaponType value, which indexes both the weapon objects and the animation
 * controllers. A request for an absent weapon is turned away before anything changes. The
 * controller is swapped before the attack speed is sent again, since the other order would lose
 * the value.
 */
#include "player/WeaponDataList.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "player/AimSolver.h"
#include "player/PlayerController.h"
#include "player/PlayerEventHepler.h"
#include "player/WeaponManager.h"

void WeaponDataList::Start() {
  InitWeapon(weaponType);
}

void WeaponDataList::InitWeapon(WeaponType type) {
  const auto index = static_cast<size_t>(type);
  if (index >= weaponManagers.size() || !weaponManagers[index]) {
    engine::Log::Line("no weapon " + std::to_string(index) + " on " + gameObject().name() +
                      "; the weapon stays as it was");
    return;
  }
  // Hiding every weapon first means the previous one need not be remembered.
  for (const auto& weapon : weaponManagers)
    if (weapon) weapon->gameObject().SetActive(false);
  WeaponManager& equipped = *weaponManagers[index];
  equipped.gameObject().SetActive(true);
  if (playerEventHepler) playerEventHepler->weaponManager = &equipped;
  if (aimSolver) aimSolver->axis = kAimAxis;
  // A slot without a controller still changes the weapon; the animator then keeps the controller
  // it had.
  if (player && index < animatorWeapons.size() && animatorWeapons[index])
    player->SetRuntimeAnimatorController(animatorWeapons[index]);
  // The new controller starts with its own parameter values.
  if (PlayerController::ins) PlayerController::ins->AddAtkSpeed(0.0f);
}
