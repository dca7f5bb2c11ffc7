/*
 * Builds one animator controller per AI weapon, alike except for the name and the length of the
 * shot clip. They are made on the first request and then shared as read-only objects.
 */
#include "content/characters/AIFighterAnimations.h"

#include <string>

#include "content/characters/CharacterAnimations.h"
#include "platform/animation/AnimatorController.h"

namespace content {

namespace {

using engine::AnimationClip;
using engine::AnimatorController;

std::shared_ptr<const AnimatorController> Build(int weapon) {
  auto c = AnimatorController::Make("AIFighter_WEAPON_0" + std::to_string(weapon + 1));
  c->AddBool("Run_FWD").AddBool("Shoot").AddBool("RunShoot");
  c->AddState("Idle", AnimationClip::Make("Idle", kFighterIdleSeconds, true));
  c->AddState("Run_FWD", AnimationClip::Make("Run_FWD", kFighterRunStrideSeconds, true));
  auto shot = AnimationClip::Make("Shoot", kAIShotSeconds[static_cast<size_t>(weapon)], true);
  // At the very start of the clip, so the shot goes off as the motion begins.
  shot->AddEvent(0.0f, "Event_Shooting");
  c->AddState("Shoot", shot);

  for (const char* from : {"Idle", "Run_FWD"}) c->AddTransition(from, "Shoot").If("Shoot");
  c->AddTransition("Idle", "Run_FWD").If("Run_FWD").Duration(0.1f);
  c->AddTransition("Run_FWD", "Idle").IfNot("Run_FWD").Duration(0.15f);
  // Both ways out need Shoot to be off, and Run_FWD then picks exactly one of them.
  c->AddTransition("Shoot", "Run_FWD").IfNot("Shoot").If("Run_FWD");
  c->AddTransition("Shoot", "Idle").IfNot("Shoot").IfNot("Run_FWD");
  return c;
}

}  // namespace

const std::array<std::shared_ptr<const AnimatorController>, kAIWeaponCount>&
AIFighterAnimatorControllers() {
  // The position in the array is the weapon index: entry 0 is named AIFighter_WEAPON_01.
  static const std::array<std::shared_ptr<const AnimatorController>, kAIWeaponCount> kControllers =
      {Build(0), Build(1), Build(2), Build(3)};
  return kControllers;
}

}  // namespace content
