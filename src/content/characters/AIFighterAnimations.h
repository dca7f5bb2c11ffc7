#pragma once
// The AI teammates' animation controllers, one per weapon: bools "Run_FWD", "Shoot" and
// "RunShoot", states "Idle", "Run_FWD" and "Shoot", whose loop raises "Event_Shooting" at its
// start. The legs of "Shoot" run while "Run_FWD" is set, so one shot clip serves standing and
// backing away.

#include <array>
#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

inline constexpr int kAIWeaponCount = 4;  // WEAPON_01 to WEAPON_04

// Seconds of one shot loop per weapon. The weapon itself fires at most once a second, so these
// only set how soon a shot comes once the fighter opens fire, and the recoil's rhythm.
inline constexpr std::array<float, kAIWeaponCount> kAIShotSeconds = {0.3f, 0.25f, 0.6f, 0.15f};

// By weapon index.
const std::array<std::shared_ptr<const engine::AnimatorController>, kAIWeaponCount>&
AIFighterAnimatorControllers();

}  // namespace content
