/*
 * Picks a weapon index from the current wave, then makes the models, the shot relay and the
 * animator agree on it. Start runs GetWeapon before InitWeapon because valueWeapon carries the
 * choice between them. Later waves do not change it.
 */
#include "ai/AIWeaponDataList.h"

#include <algorithm>
#include <string>

#include "ai/AIEventHepler.h"
#include "ai/AIWeaponManager.h"
#include "match/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "player/WeaponDataList.h"

int AIWeaponDataList::WeaponForWave(int wave) {
  if (wave <= kFirstTierLastWave) return kFirstTierWeapon;
  // The minus one keeps wave 20 in tier 1: 19 / 10 = 1, so two choices, 0 or 1. Wave 45 gives tier
  // 4, and the cap holds the draw inside the weapon table.
  const int tier = (wave - 1) / kWavesPerTier;  // 1 for 11 to 20, 2 for 21 to 30, ...
  const int choices = std::min(tier + 1, WeaponDataList::kWeaponCount);
  return engine::RandomRange(0, choices);
}

void AIWeaponDataList::Start() {
  GetWeapon();
  InitWeapon();
}

void AIWeaponDataList::GetWeapon() {
  valueWeapon = WeaponForWave(LevelManager::ins ? LevelManager::ins->waveCurrent : 1);
}

void AIWeaponDataList::InitWeapon() {
  // A negative index becomes a huge unsigned one, so the single bounds check below catches it too.
  const auto index = static_cast<size_t>(valueWeapon);
  if (index >= aIWeaponManagers.size() || !aIWeaponManagers[index]) {
    engine::Log::Line("no weapon " + std::to_string(valueWeapon) + " on " + gameObject().name() +
                      "; it fights unarmed");
    return;
  }
  for (const auto& weapon : aIWeaponManagers)
    if (weapon) weapon->gameObject().SetActive(false);
  AIWeaponManager& carried = *aIWeaponManagers[index];
  carried.gameObject().SetActive(true);
  if (aIEventHepler) aIEventHepler->weaponManager = &carried;
  if (player && index < animatorWeapons.size() && animatorWeapons[index])
    player->SetRuntimeAnimatorController(animatorWeapons[index]);
}
