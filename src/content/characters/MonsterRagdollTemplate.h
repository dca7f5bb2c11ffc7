#pragma once
// The monster ragdoll template (the "ENEMY_RAGDOLL" pool's objects): one physics body per
// monster kind, each with its own Animator; bodies 1 and 9 keep animating where they fell.

#include "platform/core/Prefab.h"

namespace content {

// Layer of the ragdolls: one the aim ray ignores, so a corpse never shields a live monster.
inline constexpr int kRagdollLayer = 2;
inline constexpr float kRagdollMass = 60.0f;  // kg
// Slows the fall's spin and slide so a body settles within a second or two (per second).
inline constexpr float kRagdollAngularDrag = 2.0f;
inline constexpr float kRagdollDrag = 0.3f;
// Seconds a settled body lies awake before it sleeps: nothing moves it once down, and asleep it
// costs the physics nothing for the rest of its time on the ground.
inline constexpr float kRagdollSleepAfter = 0.5f;

engine::Prefab MonsterRagdollPrefab();

}  // namespace content
