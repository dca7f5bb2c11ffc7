#pragma once
// The impact effect kinds. The name of a value, spelled exactly, is the tag of that kind's pool.

enum class ImpactEnumTags {
  WEAPON_01_Impact = 0,
  WEAPON_03_Impact = 1,
  WEAPON_04_Impact = 2,
};

inline const char* PoolTag(ImpactEnumTags tag) {
  switch (tag) {
    case ImpactEnumTags::WEAPON_03_Impact:
      return "WEAPON_03_Impact";
    case ImpactEnumTags::WEAPON_04_Impact:
      return "WEAPON_04_Impact";
    case ImpactEnumTags::WEAPON_01_Impact:
    default:
      return "WEAPON_01_Impact";
  }
}
