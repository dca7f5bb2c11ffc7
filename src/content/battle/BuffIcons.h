#pragma once
// The buff shop's card pictures, drawn in code: white shapes on a transparent ground, tinted by
// the Image's colour, at a small and a large size. Each is drawn once and shared.

namespace engine {
class Sprite;
}

namespace content {

enum class BuffIcon {
  Speed,      // a double chevron
  Health,     // a heart
  Ammo,       // three rounds
  Rifle,      // WEAPON_01
  HeavyGun,   // WEAPON_04
  Shotgun,    // WEAPON_03
  Damage,     // a sword
  AtkSpeed,   // a lightning bolt
  Teammate,   // one figure
  Mixed,      // a star: rounds and damage at once
  Teammates,  // two figures
};

inline constexpr int kSmallBuffIconPixels = 64;  // the card's corner badge
inline constexpr int kBigBuffIconPixels = 160;   // the card's centre picture

const engine::Sprite& SmallBuffIcon(BuffIcon icon);
const engine::Sprite& BigBuffIcon(BuffIcon icon);

}  // namespace content
