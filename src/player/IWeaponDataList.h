#pragma once
// What a fighter asks of the weapon list on its own object: equip a weapon. The human
// fighter's weapon list implements it; a fighter without one cannot change guns.

#include "player/WeaponType.h"

class IWeaponDataList {
 public:
  virtual ~IWeaponDataList() = default;
  virtual void InitWeapon(WeaponType weaponType) = 0;
};
