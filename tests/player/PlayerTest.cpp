// The fighter base: health that only damage lowers, uncapped healing shown on the display, the
// attack speed mirrored into the animation, and weapon changes through the weapon list.
#include "player/Player.h"

#include <vector>

#include <gtest/gtest.h>

#include "content/characters/CharacterAnimations.h"
#include "platform/animation/Animator.h"
#include "player/IWeaponDataList.h"
#include "player/PlayerTestScene.h"

namespace {

using playertest::PlayerTestScene;

// Checks the fighter base on its own, on a plain object beside the human fighter that the scene
// also builds. The tests call one buff, damage or death method at a time and read the result from
// the fighter's fields, the animator's parameters or the scene's display. This class stands in for
// the weapon list and records the requested types in order, so a weapon change can be checked
// without real weapons.
class RecordingWeapons : public engine::Behaviour, public IWeaponDataList {
 public:
  void InitWeapon(WeaponType weaponType) override { equipped.push_back(weaponType); }
  std::vector<WeaponType> equipped;
};

class PlainFighter : public ::testing::Test {
 protected:
  PlainFighter() {
    engine::SceneObject& o = s.world.CreateObject("AIPlayer");
    animator = &o.AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(content::FighterAnimatorController());
    // The object is inactive while Player is added, so its creation step waits for the activation
    // below. By then the animator and the maximum of 80 are set, and the health starts from that
    // maximum.
    o.SetActive(false);
    player = &o.AddComponent<Player>();
    player->animator = animator;
    player->healthPlayerMax = 80;
    o.SetActive(true);
  }
  // Declared first so that the world exists before the constructor body builds in it. The world
  // owns the object; the two pointers below only refer to it.
  PlayerTestScene s;
  engine::Animator* animator = nullptr;
  Player* player = nullptr;
};

TEST_F(PlainFighter, StartsAtItsMaximumHealthOnCreation) {
  EXPECT_EQ(player->healthPlayer, 80);
}

TEST_F(PlainFighter, DamageOnlyLowersHealthEvenPastZeroAndWhenDead) {
  player->GetDame(30);
  EXPECT_EQ(player->healthPlayer, 50);
  player->GetDame(70);
  EXPECT_EQ(player->healthPlayer, -20) << "no clamp at zero";
  EXPECT_FALSE(player->isDeath) << "the base never decides death";
  player->OnDeath();
  player->GetDame(5);
  EXPECT_EQ(player->healthPlayer, -25) << "the dead flag is not consulted";
}

TEST_F(PlainFighter, DeathMarksItDeadAndShowsTheDeathPose) {
  player->OnDeath();
  EXPECT_TRUE(player->isDeath);
  EXPECT_TRUE(animator->GetBool("Death"));
  // The Death flag is set inside the call, but the animator needs frames to reach the state.
  s.Step(2);
  EXPECT_TRUE(animator->IsInState("Death"));
}

TEST_F(PlainFighter, HealingPassesTheMaximumAndTheDisplayShowsTheTotal) {
  // 80 + 50 = 130, well past the maximum of 80.
  player->AddHeath(50);
  EXPECT_EQ(player->healthPlayer, 130);
  EXPECT_EQ(s.healthText->text(), "130");
}

TEST_F(PlainFighter, AttackSpeedIsMirroredIntoTheAnimationEvenWhenUnchanged) {
  player->AddAtkSpeed(0.2f);
  EXPECT_FLOAT_EQ(animator->GetFloat("IncreaseSpeed"), 1.2f);
  // A fresh controller starts at its own default; adding 0 puts the fighter's value back.
  animator->Rebind();
  ASSERT_FLOAT_EQ(animator->GetFloat("IncreaseSpeed"), 1.0f);
  // Adding 0 leaves atkSpeed at 1.2 but must still write it to the animator; skipping the write
  // for an unchanged value would leave the animation at 1.0.
  player->AddAtkSpeed(0.0f);
  EXPECT_FLOAT_EQ(player->atkSpeed, 1.2f);
  EXPECT_FLOAT_EQ(animator->GetFloat("IncreaseSpeed"), 1.2f);
}

TEST_F(PlainFighter, SpeedAndDamageBuffsAdd) {
  player->AddSpeed(0.5f);
  player->AddDame(3);
  player->AddDame(2);
  EXPECT_FLOAT_EQ(player->speed, 3.5f);
  EXPECT_EQ(player->playerDame, 5);
}

TEST_F(PlainFighter, ChangingGunAsksTheWeaponListOnItsOwnObjectAndNothingWithoutOne) {
  player->ChangeGun(WeaponType::WEAPON_03);  // no weapon list: nothing happens
  // Added after the first call, so the list has to be looked up when the gun changes and not once
  // at creation. The earlier WEAPON_03 request is not kept for it either.
  auto& weapons = player->gameObject().AddComponent<RecordingWeapons>();
  player->ChangeGun(WeaponType::WEAPON_04);
  EXPECT_EQ(weapons.equipped, std::vector<WeaponType>{WeaponType::WEAPON_04});
}

}  // namespace
