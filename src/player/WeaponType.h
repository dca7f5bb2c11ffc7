#pragma once
// The human fighter's and the AI fighters' weapons; indexes the weapon arrays.

enum class WeaponType {
  WEAPON_01 = 0,
  WEAPON_02 = 1,
  WEAPON_03 = 2,
  WEAPON_04 = 3,
};
