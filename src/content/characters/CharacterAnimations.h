#pragma once
// The animation controllers of the fighters, the monsters and the monster ragdolls, built in
// code. Their clip lengths and event times set how often monsters strike; the state names are
// what PoseRig turns into poses.

#include <memory>

namespace engine {
class AnimatorController;
}

namespace content {

// One swing a second: a monster standing at a fighter deals its damage about once a second.
inline constexpr float kMonsterAttackSeconds = 1.0f;
// The swing lands halfway through, when the arms come down; the first strike comes half a
// second after the monster reaches its target, so a fighter running past is rarely hit.
inline constexpr float kMonsterStrikeAt = 0.5f;
// A flinch: short enough not to hide the run, long enough to see.
inline constexpr float kFlinchSeconds = 0.3f;
inline constexpr float kMonsterRunStrideSeconds = 0.6f;   // one stride of each leg
inline constexpr float kMonsterWalkStrideSeconds = 1.2f;  // slow shuffle while waiting
// Two steps of about 1.1 units each (legs of 0.82 swinging 42 degrees either way) take this
// long at the run speed of 3 units a second, so the feet do not slide over the floor.
inline constexpr float kFighterRunStrideSeconds = 0.72f;
inline constexpr float kFighterIdleSeconds = 2.0f;  // one breath
// The fighter falls over in under a second, so the death camera catches the end of the fall.
inline constexpr float kFighterDeathSeconds = 0.8f;
// The base shooting loop, before weapons bring their own: about five shots a second at
// "IncreaseSpeed" 1.
inline constexpr float kFighterShootSeconds = 0.2f;
inline constexpr float kRagdollWritheSeconds = 1.4f;  // the animated ragdolls' twitch

// Bools "Attack" and "Run", trigger "GetHit", integers "WalkValue" and "RunValue" (0 to 4): an
// idle shuffle "Walk_0".."Walk_4", a run "Run_0".."Run_4", "Attack" raising "Event_Attack" at
// its strike, and a "GetHit" flinch that never cuts a swing short.
std::shared_ptr<const engine::AnimatorController> MonsterAnimatorController();

// A ragdoll body's: a looping "Writhe" for the kinds that keep animating; a body whose
// controller is switched off lies limp.
std::shared_ptr<const engine::AnimatorController> MonsterRagdollAnimatorController();

// Bools "Run_FWD", "Death", "Shoot" and "RunShoot", float "IncreaseSpeed" (speeds up "Shoot", which
// raises "Event_Shooting"), trigger "GetHit": "Idle", "Run_FWD", "Shoot", "GetHit" and "Death".
std::shared_ptr<const engine::AnimatorController> FighterAnimatorController();
// The same controller with a shooting loop of its own length: one shot per loop, so a weapon's
// rate of fire at "IncreaseSpeed" 1 is 1 / shotSeconds. Made anew on every call.
std::shared_ptr<const engine::AnimatorController> FighterAnimatorController(float shotSeconds);

}  // namespace content
