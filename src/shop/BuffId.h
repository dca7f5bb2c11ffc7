#pragma once
// The buff ids of BuffDisplay's buff table, by what they grant.

namespace BuffId {
inline constexpr int kSpeed = 0;          // speed +0.2
inline constexpr int kHealth = 1;         // health +50
inline constexpr int kAmmo = 2;           // bullets +35
inline constexpr int kWeapon01 = 3;       // equips WEAPON_01
inline constexpr int kWeapon04 = 4;       // equips WEAPON_04
inline constexpr int kWeapon03 = 5;       // equips WEAPON_03
inline constexpr int kDamage = 6;         // bonus damage +20
inline constexpr int kAtkSpeed = 7;       // attack speed +0.1
inline constexpr int kTeammate = 8;       // one AI fighter
inline constexpr int kAmmoDamage = 9;     // bullets +20, then bonus damage +20
inline constexpr int kSpeedBig = 10;      // speed +0.4
inline constexpr int kHealthBig = 11;     // health +100
inline constexpr int kAmmoBig = 12;       // bullets +70
inline constexpr int kAtkSpeedBig = 13;   // attack speed +0.2
inline constexpr int kDamageBig = 14;     // bonus damage +40
inline constexpr int kTwoTeammates = 15;  // two AI fighters
inline constexpr int kCount = 16;         // ids from here on grant nothing
inline constexpr int kNone = -1;          // a card with no offer: its claim only goes on
}  // namespace BuffId
