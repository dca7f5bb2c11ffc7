/*
 * Builds the state machines of monsters, their ragdolls and fighters from named states, parameters
 * and conditional transitions. A clip here is only a name, a length, a loop flag and any events,
 * so timing is decided here and poses are not. Gameplay sets the parameters, the transitions
 * choose the state, and the clips' events mark the moments of a strike or a shot. The
 * parameterless getters each share one controller, while the fighter overload taking a shot length
 * builds a new one.
 */
#include "content/characters/CharacterAnimations.h"

#include <string>

#include "monsters/EnemySkinManager.h"
#include "platform/animation/AnimatorController.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;

// Names both the state and the transitions into it, so the two cannot drift apart: Walk(2) is
// "Walk_2".
std::string Walk(int style) {
  return "Walk_" + std::to_string(style);
}
std::string Run(int style) {
  return "Run_" + std::to_string(style);
}

// Transitions from `from` to wherever the bools point: the attack, the run style that
// "RunValue" picks, or the shuffle that "WalkValue" picks.
void AddLocomotionExits(AnimatorController& c, const std::string& from, bool toAttack, bool toRun,
                        bool toWalk, bool afterClip) {
  // An exit time of 1 holds the transition back until the clip has played through once.
  auto finish = [afterClip](engine::AnimatorStateTransition & t) -> auto& {
    if (afterClip) t.ExitTime(1.0f);
    return t;
  };
  // The conditions exclude one another: "Attack" beats "Run", and "Run" beats walking. With "Run"
  // set and "RunValue" 3 only "Run_3" qualifies; a style value outside the range matches nothing
  // and the state stays as it is.
  if (toAttack) finish(c.AddTransition(from, "Attack").If("Attack"));
  for (int r = 0; toRun && r < EnemySkinManager::kRunStyles; ++r)
    finish(c.AddTransition(from, Run(r)).IfNot("Attack").If("Run").Equals("RunValue", r))
        .Duration(0.15f);
  for (int w = 0; toWalk && w < EnemySkinManager::kWalkStyles; ++w)
    finish(c.AddTransition(from, Walk(w)).IfNot("Attack").IfNot("Run").Equals("WalkValue", w))
        .Duration(0.2f);
}

std::shared_ptr<const AnimatorController> BuildMonster() {
  auto c = AnimatorController::Make("Monster");
  c->AddBool("Attack")
      .AddBool("Run")
      .AddTrigger("GetHit")
      .AddInteger("WalkValue")
      .AddInteger("RunValue");

  // A one-frame entry: the skin manager sets the styles right after the body is shown.
  c->AddState("Enter", AnimationClip::Make("Enter", 0.05f, false));
  // Looping, so while "Attack" stays set the strikes come 0.5, 1.5 and 2.5 seconds after the swing
  // starts.
  auto swing = AnimationClip::Make("Attack", kMonsterAttackSeconds, true);
  swing->AddEvent(kMonsterStrikeAt, "Event_Attack");
  c->AddState("Attack", swing);
  c->AddState("GetHit", AnimationClip::Make("GetHit", kFlinchSeconds, false));
  for (int w = 0; w < EnemySkinManager::kWalkStyles; ++w)
    c->AddState(Walk(w), AnimationClip::Make(Walk(w), kMonsterWalkStrideSeconds, true));
  for (int r = 0; r < EnemySkinManager::kRunStyles; ++r)
    c->AddState(Run(r), AnimationClip::Make(Run(r), kMonsterRunStrideSeconds, true));
  c->SetDefaultState("Enter");

  // Tried first in every state: a hit flinches, except in the middle of a swing, so that
  // a monster under fire still strikes at its pace.
  c->AddAnyStateTransition("GetHit").If("GetHit").IfNot("Attack");

  AddLocomotionExits(*c, "Enter", true, true, true, false);
  // A walk has no exit to another walk, nor a run to another run, so a style value changed midway
  // shows only once the monster has left that gait and returned.
  for (int w = 0; w < EnemySkinManager::kWalkStyles; ++w)
    AddLocomotionExits(*c, Walk(w), true, true, false, false);
  for (int r = 0; r < EnemySkinManager::kRunStyles; ++r)
    AddLocomotionExits(*c, Run(r), true, false, true, false);
  // This exit does not wait for the clip: clearing "Attack" before the halfway point drops the
  // swing without a strike.
  AddLocomotionExits(*c, "Attack", false, true, true, false);
  // Only the flinch plays to its end before the monster moves on, and it may then go straight into
  // an attack.
  AddLocomotionExits(*c, "GetHit", true, true, true, true);
  return c;
}

std::shared_ptr<const AnimatorController> BuildRagdoll() {
  auto c = AnimatorController::Make("MonsterRagdoll");
  c->AddState("Writhe", AnimationClip::Make("Writhe", kRagdollWritheSeconds, true));
  return c;
}

std::shared_ptr<const AnimatorController> BuildFighter(float shotSeconds) {
  auto c = AnimatorController::Make("Fighter");
  c->AddBool("Run_FWD").AddBool("Death").AddBool("Shoot").AddFloat("IncreaseSpeed", 1.0f);
  c->AddTrigger("GetHit");
  // Set by the weapon's aim check alongside "Shoot"; the running shot reads "Run_FWD".
  c->AddBool("RunShoot");

  c->AddState("Idle", AnimationClip::Make("Idle", kFighterIdleSeconds, true));
  c->AddState("Run_FWD", AnimationClip::Make("Run_FWD", kFighterRunStrideSeconds, true));
  auto shot = AnimationClip::Make("Shoot", shotSeconds, true);
  // At time 0, so the first shot comes on entering the state rather than one loop later. With a
  // 0.2 second loop and "IncreaseSpeed" at 2, shots follow every 0.1 seconds.
  shot->AddEvent(0.0f, "Event_Shooting");
  c->AddState("Shoot", shot).speedParameter = "IncreaseSpeed";
  c->AddState("GetHit", AnimationClip::Make("GetHit", kFlinchSeconds, false));
  c->AddState("Death", AnimationClip::Make("Death", kFighterDeathSeconds, false));

  c->AddAnyStateTransition("Death").If("Death").Duration(0.1f);
  // Barred during "Shoot" so that hits do not break the firing rhythm, and during "Death" so that
  // a fallen fighter does not get up to flinch.
  c->AddAnyStateTransition("GetHit").If("GetHit").IfNot("Death").IfNot("Shoot");
  // The fall does not loop and has no timed exit: the fighter stays down until "Death" is cleared.
  c->AddTransition("Death", "Idle").IfNot("Death");

  for (const char* from : {"Idle", "Run_FWD"}) c->AddTransition(from, "Shoot").If("Shoot");
  c->AddTransition("Idle", "Run_FWD").If("Run_FWD").Duration(0.1f);
  c->AddTransition("Run_FWD", "Idle").IfNot("Run_FWD").Duration(0.15f);
  // Exactly one of these two exits holds once "Shoot" clears, so a running fighter goes straight
  // back to its run without a moment in "Idle". Neither waits for the loop to end.
  c->AddTransition("Shoot", "Run_FWD").IfNot("Shoot").If("Run_FWD");
  c->AddTransition("Shoot", "Idle").IfNot("Shoot").IfNot("Run_FWD");
  // "Shoot" is not tested here: a fighter told to fire during a flinch finishes it, then reaches
  // "Shoot" through "Run_FWD" or "Idle".
  c->AddTransition("GetHit", "Run_FWD").ExitTime(1.0f).If("Run_FWD");
  c->AddTransition("GetHit", "Idle").ExitTime(1.0f).IfNot("Run_FWD");
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> MonsterAnimatorController() {
  static const auto controller = BuildMonster();
  return controller;
}

std::shared_ptr<const AnimatorController> MonsterRagdollAnimatorController() {
  static const auto controller = BuildRagdoll();
  return controller;
}

std::shared_ptr<const AnimatorController> FighterAnimatorController() {
  static const auto controller = BuildFighter(kFighterShootSeconds);
  return controller;
}

// Nothing is cached by length: two calls with 0.3 give two separate controllers, so a caller
// wanting to share one must keep it.
std::shared_ptr<const AnimatorController> FighterAnimatorController(float shotSeconds) {
  return BuildFighter(shotSeconds);
}

}  // namespace content
