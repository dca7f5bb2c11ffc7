#pragma once
// The monster template (the "ENEMY" pool's objects) and the boss template: one controller, a
// navigation agent, a hit sound, and a skin body per monster kind, each with its own Animator
// and event relay. The boss is the same monster with a crown, burning eyes and a ring of light
// round its feet; the wave director makes it big.

#include <glm/glm.hpp>

#include "platform/core/Prefab.h"

namespace content {

// The monster's solid, tagged "Enemy": the bullets' target, the same for every kind so that
// looks never change how hard a monster is to hit. World units, at scale 1.
inline constexpr float kMonsterColliderRadius = 0.45f;
inline constexpr float kMonsterColliderHeight = 1.9f;
// A normal monster's run speed (world units per second): slower than the fighter's 3, so a
// moving fighter can get away.
inline constexpr float kMonsterRunSpeed = 2.0f;
// Damage of one strike: ten strikes down a fighter at full health.
inline constexpr int kMonsterDamage = 10;
// Quick to start and to turn, so a monster follows a dodging fighter without sliding.
inline constexpr float kMonsterAcceleration = 12.0f;  // world units per second squared
inline constexpr float kMonsterTurnRate = 480.0f;     // degrees per second
// Agents keep this far apart (world units): a crowd spreads around its target.
inline constexpr float kMonsterAgentRadius = 0.45f;
// A monster aims again at the fighter it chases once the fighter has moved a quarter metre
// (world units) from where it was aimed at: the path's end trails it by no more than that, well
// inside the 1.5 m reach, and a fighter at a run is aimed at every fifth frame, not every one.
inline constexpr float kMonsterRetargetDistance = 0.25f;

// Monsters' own layer. They do not collide with each other: their agents already keep them
// apart, and a crowd of hundreds pressed onto one fighter would otherwise make every overlapping
// pair a physics pair (tens of thousands at 500 monsters).
inline constexpr int kMonsterLayer = 9;
// The sight volumes' layer, which the aim ray passes through.
inline constexpr int kSightLayer = 3;
// A monster notices a fighter within this many world units (at scale 1): about three strides,
// close enough that a fighter running past a crowd is not picked up by all of it.
inline constexpr float kSightRadius = 4.0f;
// The highlight round the monster under the cross-hair: warm, and thin enough not to hide it.
inline constexpr float kOutlineWidth = 3.0f;  // pixels at 1080 lines

// The boss's marks (at scale 1; the wave director makes it three times as big): eyes that burn,
// and a see-through ring of light on the ground round its feet.
inline constexpr glm::vec3 kBossEyeGlow{1.6f, 0.35f, 0.05f};
inline constexpr glm::vec4 kBossAuraColour{1.0f, 0.25f, 0.1f, 0.35f};
inline constexpr float kBossAuraRadius = 0.8f;  // world units
inline constexpr float kBossAuraLift = 0.03f;   // above the floor, so it never flickers in it

engine::Prefab MonsterPrefab();
engine::Prefab BossPrefab();

// Keeps monsters from colliding with monsters, and sight volumes from noticing anything but
// fighters and the under-floor; the scene calls it as it loads.
void SetMonsterLayerCollisions();

}  // namespace content
