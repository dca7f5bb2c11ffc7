#pragma once
// The human fighter: its body on a layer the aim ray ignores, the weapon pivot with the main
// camera under playerCam turning with it, the death camera and the immortality glow. The
// battle scene puts it under the fighter anchor and hands it its joystick and drag area.

#include "content/battle/ShotTemplates.h"
#include "content/characters/CharacterShape.h"
#include "platform/core/Prefab.h"

namespace content {

// The fighters' build and the human fighter's colours; teammates wear their own.
CharacterShape HumanFighterShape();

// The aim ray passes through layers 2 and 3; the fighter's own body must never catch it.
inline constexpr int kFighterLayer = 2;
inline constexpr int kFighterHealth = 100;    // ten strikes of a normal monster
inline constexpr float kFighterSpeed = 3.0f;  // world units per second; outruns a monster's 2
inline constexpr float kFighterMass = 70.0f;  // kg
inline constexpr float kFighterRadius = 0.35f;
inline constexpr float kFighterHeight = 1.8f;
// The weapon pivot at shoulder height; the camera looks over the right shoulder from above and
// behind, so the fighter stands left of centre in the lower part of the view and what comes at
// the cross-hair is in the clear; close enough to see the monsters' faces, far enough to see the
// crowd around.
inline constexpr float kShoulderHeight = 1.45f;
inline constexpr float kCameraRight = 0.9f;
inline constexpr float kCameraUp = 0.55f;
inline constexpr float kCameraBack = 3.3f;
// Degrees: 55 high suits a 16:9 phone held sideways; on longer screens (19.5:9) the view keeps
// at most 90 across and narrows in height instead, so the sides do not stretch.
inline constexpr float kCameraFieldOfView = 55.0f;
inline constexpr float kCameraMaxAcross = 90.0f;
// What may stand between a camera and the fighter: everything but the fighter's own body and
// the ragdolls (layer 2), the sight volumes (layer 3) and the bullets.
inline constexpr int kViewBlockingLayers = ~((1 << kFighterLayer) | (1 << 3) | (1 << kBulletLayer));
// The aim solver's share of the turn for the spine, and how far each bone may leave its pose
// (degrees): the spine leans with big turns of the view, the arms bring the gun the rest.
inline constexpr float kAimSpineWeight = 0.35f;
inline constexpr float kAimSpineDegrees = 30.0f;
inline constexpr float kAimArmDegrees = 60.0f;
// The death camera stands above and behind where the fighter fell and looks down at the body,
// about 40 degrees below level and near enough that the body fills the middle of the view,
// turning slowly round it: a full circle takes half a minute, so the 3-second pause before the
// revive offer shows the body from a little to the side.
inline constexpr float kDeathCameraHeight = 3.2f;
inline constexpr float kDeathCameraBack = 3.6f;
inline constexpr float kDeathCameraLookHeight = 0.3f;   // about the fallen body's chest
inline constexpr float kDeathCameraOrbitSpeed = 12.0f;  // degrees per second

// The fighter's tree: root "Player" (tag "Player", PlayerController, Rigidbody, capsule), "Body"
// (Animator with FighterAnimatorController, PoseRig), "WeaponHold" > "PlayerCam" > "Main Camera"
// and the four weapon models "WEAPON_01".."WEAPON_04" (WeaponDataList on the root, the shooting
// relay on "Body"), "DeathCam" > "Death Camera" (hidden), "ImmotalFx".
//
// To place it: Engine::Instantiate(HumanFighterPrefab(), TargetManager::ins->player->transform())
// — it must be a direct child of the fighter anchor for the monsters to find it — then set
// leftJoyStick and fixedTouchField on the PlayerController of the copy's root. Without a
// joystick the keyboard axes move it; without a drag area the view does not turn. Its first
// frame moves it to a random player spawn point (RandomPoint) at full health.
engine::Prefab HumanFighterPrefab();

}  // namespace content
