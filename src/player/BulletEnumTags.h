#pragma once
// The bullet kinds. The name of a value, spelled exactly, is the tag of that kind's pool.

enum class BulletEnumTags {
  WEAPON_01_Bullet = 0,
  WEAPON_03_Bullet = 1,
  WEAPON_04_Bullet = 2,
};

inline const char* PoolTag(BulletEnumTags tag) {
  switch (tag) {
    case BulletEnumTags::WEAPON_03_Bullet:
      return "WEAPON_03_Bullet";
    case BulletEnumTags::WEAPON_04_Bullet:
      return "WEAPON_04_Bullet";
    case BulletEnumTags::WEAPON_01_Bullet:
    default:
      return "WEAPON_01_Bullet";
  }
}
