#pragma once
// The looks and bodies of the pooled shots: a bullet (a glowing tracer on a small swept sphere)
// and an impact effect (a spark burst), one template per bullet kind. The bullets' and impacts'
// own behaviours (BulletManager, ImpactManager) ride on them.

#include "platform/core/Prefab.h"

namespace content {

// Bullets fly on their own layer, which meets neither the fighters and ragdolls (layer 2), so
// a shot from the camera behind the fighter never stops in its back, nor the sight volumes
// (layer 3), nor other bullets.
inline constexpr int kBulletLayer = 8;
// World units: a small ball, so a shot that grazes a monster's shoulder still hits.
inline constexpr float kBulletRadius = 0.08f;
inline constexpr float kTracerLength = 0.6f;
// Seconds a spark burst takes to fade: within the impact's one second on screen.
inline constexpr float kSparkSeconds = 0.4f;

// The three bullet and impact kinds, in the order (and with the values) of BulletEnumTags and
// ImpactEnumTags.
enum class ShotKind { Weapon01 = 0, Weapon03 = 1, Weapon04 = 2 };
inline constexpr ShotKind kShotKinds[] = {ShotKind::Weapon01, ShotKind::Weapon03,
                                          ShotKind::Weapon04};

// "WEAPON_01_Bullet", ... and "WEAPON_01_Impact", ...
const char* BulletPoolTag(ShotKind kind);
const char* ImpactPoolTag(ShotKind kind);

engine::Prefab BulletPrefab(ShotKind kind);
engine::Prefab ImpactPrefab(ShotKind kind);

// Keeps the bullets' layer apart from the layers above; the scene calls it as it loads.
void SetBulletLayerCollisions();

}  // namespace content
