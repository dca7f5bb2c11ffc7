// The human fighter's weapons on a small battle: what the aim ray decides, ammunition running
// out with its warning and button, refill, infinite ammunition, a dead fighter, and weapon
// changes with the damage they bring and the bullets they fire.
#include "player/WeaponManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>

#include "content/characters/WeaponTemplates.h"
#include "monsters/OutlineManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Outline.h"
#include "player/BulletManager.h"
#include "player/WeaponDataList.h"
#include "player/WeaponTestScene.h"
#include "shop/BuffDisplay.h"
#include "shop/BuffId.h"

namespace {

using playertest::WeaponTestScene;

constexpr float kLevel = 0.0f;
constexpr float kSkyward = -40.0f;
constexpr float kFloorward = 40.0f;

// What stands in front of the fighter, where it looks, and what "Shoot" is before and after.
struct Aim {
  const char* name;
  bool monster;      // a monster 5 units ahead
  bool sightVolume;  // a sight volume between the fighter and the monster
  float pitch;
  bool shootBefore;
  bool shootAfter;
};
void PrintTo(const Aim& a, std::ostream* os) {
  *os << a.name;
}

class AimRayTest : public ::testing::TestWithParam<Aim> {};

TEST_P(AimRayTest, ShootFollowsWhatTheRayMeetsFirst) {
  const Aim a = GetParam();
  WeaponTestScene s;
  if (a.monster) s.MonsterAhead(5.0f);
  if (a.sightVolume) s.SightVolumeAhead(2.5f);
  s.fighter->bulletCurrent = 1000;
  s.fighter->animator->SetBool("Shoot", a.shootBefore);
  s.Look(a.pitch);
  EXPECT_EQ(s.Shooting(), a.shootAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AimRayTest,
    ::testing::Values(Aim{"MonsterShoots", true, false, kLevel, false, true},
                      Aim{"SightVolumeIsSeenThrough", true, true, kLevel, false, true},
                      Aim{"WallStops", false, false, kLevel, true, false},
                      Aim{"FloorStops", true, false, kFloorward, true, false},
                      Aim{"SkyKeepsShooting", false, false, kSkyward, true, true},
                      Aim{"SkyKeepsStill", false, false, kSkyward, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Weapon, ShotsSpendAmmunitionThenWarningAndButtonWithItsSoundOnce) {
  WeaponTestScene s;
  s.MonsterAhead(5.0f);
  s.fighter->bulletCurrent = 3;
  s.Run(2.0);
  EXPECT_EQ(s.fighter->bulletCurrent, 0);
  EXPECT_EQ(s.bulletText->text(), "0");
  EXPECT_EQ(s.Sounds("shotRifle"), 3);
  EXPECT_FALSE(s.Shooting());
  EXPECT_TRUE(s.warningBullet->activeSelf());
  EXPECT_TRUE(s.addAmmo->gameObject().activeSelf());
  s.Run(1.0);
  EXPECT_EQ(s.Sounds("sound7"), 1);

  s.fighter->AddAmmo(5);
  EXPECT_FALSE(s.warningBullet->activeSelf());
  s.Run(0.5);
  EXPECT_TRUE(s.Shooting() || s.fighter->bulletCurrent == 0) << "the aim check came back";
  EXPECT_LT(s.fighter->bulletCurrent, 5);
  s.Run(2.0);
  EXPECT_EQ(s.Sounds("sound7"), 1) << "the button stays up; its sound does not come again";
}

TEST(Weapon, InfiniteAmmunitionNeverFallsAndNeverStopsTheShooting) {
  WeaponTestScene s;
  s.MonsterAhead(5.0f);
  s.fighter->bulletCurrent = 2;
  s.fighter->isInfinityBullet = true;
  s.Run(2.0);
  EXPECT_EQ(s.fighter->bulletCurrent, 2);
  EXPECT_GE(s.Sounds("shotRifle"), 5);
  EXPECT_TRUE(s.Shooting());
  EXPECT_FALSE(s.warningBullet->activeSelf());
}

TEST(Weapon, DeadFighterStopsShootingWithoutWarningOrButton) {
  WeaponTestScene s;
  s.MonsterAhead(5.0f);
  s.Run(0.5);
  ASSERT_TRUE(s.Shooting());
  s.fighter->GetDame(s.fighter->healthPlayer);
  s.Run(0.5);
  EXPECT_FALSE(s.Shooting());
  EXPECT_FALSE(s.warningBullet->activeSelf());
  EXPECT_FALSE(s.addAmmo->gameObject().activeSelf());
}

TEST(Weapon, BulletStartsAtTheCameraWithTheWeaponsDamagePlusTheFightersBonus) {
  WeaponTestScene s;
  s.MonsterAhead(8.0f);
  s.fighter->AddDame(20);
  const engine::Camera* view = engine::Camera::main();
  ASSERT_NE(view, nullptr);
  s.Run(0.1);
  BulletManager* first = nullptr;
  for (auto* b : s.world.Find("shots")->GetComponentsInChildren<BulletManager>())
    if (!first) first = b;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isPlayer);
  EXPECT_EQ(first->dame, 8 + 20);
  EXPECT_GT(glm::dot(first->transform().forward(), view->transform().forward()), 0.999f);
}

TEST(Weapon, FirstShownWeaponSetsTheShownDamageAndTheBulletKindFollowsTheWeapon) {
  WeaponTestScene s;
  EXPECT_EQ(s.fighter->dameWeapon, 8);
  s.fighter->ChangeGun(WeaponType::WEAPON_03);
  s.Step();
  EXPECT_EQ(s.fighter->dameWeapon, 30);
  EXPECT_TRUE(s.Find("WEAPON_03").activeSelf());
  EXPECT_FALSE(s.Find("WEAPON_01").activeSelf());
  s.MonsterAhead(6.0f);
  s.fighter->bulletCurrent = 2;
  s.Run(2.0);
  EXPECT_EQ(s.BulletsOut("WEAPON_01_Bullet"), 0);
  EXPECT_EQ(s.Sounds("shotShotgun"), 2);

  s.fighter->ChangeGun(WeaponType::WEAPON_01);
  s.Step();
  EXPECT_EQ(s.fighter->dameWeapon, 30) << "a weapon shown before does not set it again";
  EXPECT_EQ(s.fighter->bulletCurrent, 0) << "ammunition is the fighter's, not the weapon's";
}

TEST(Weapon, ChangeKeepsTheAttackSpeedOnTheNewController) {
  WeaponTestScene s;
  s.fighter->AddAtkSpeed(0.5f);
  s.fighter->ChangeGun(WeaponType::WEAPON_04);
  EXPECT_FLOAT_EQ(s.fighter->animator->GetFloat("IncreaseSpeed"), 1.5f);
}

TEST(Weapon, MonsterUnderTheCrossHairIsOutlinedUntilTheViewLeavesIt) {
  WeaponTestScene s;
  engine::SceneObject& monster = s.MonsterAhead(5.0f);
  auto& outline = monster.AddComponent<engine::Outline>();
  outline.SetEnabled(false);
  monster.AddComponent<OutlineManager>();
  s.Run(0.3);
  EXPECT_TRUE(outline.enabled());
  s.Look(kSkyward);
  EXPECT_FALSE(outline.enabled());
}

// Two seconds of fire at a monster, the aim steady on it or flickering on its edge so that every
// other frame leaves the shooting loop and re-enters it: never above the weapon's rate (one shot
// per loop, plus the first), and the flicker costs few of the shots a steady aim gets.
struct Burst {
  const char* name;
  WeaponType weapon;
  bool flicker;
  float attackSpeedBonus;  // "IncreaseSpeed" is 1 + this
  float framesPerSecond;
};
void PrintTo(const Burst& b, std::ostream* os) {
  *os << b.name;
}

class FireRateTest : public ::testing::TestWithParam<Burst> {};

TEST_P(FireRateTest, ShotsKeepToTheWeaponsRate) {
  constexpr double kSeconds = 2.0;
  constexpr int kAmmo = 1000;
  const Burst b = GetParam();
  WeaponTestScene s;
  s.fighter->ChangeGun(b.weapon);
  s.fighter->AddAtkSpeed(b.attackSpeedBonus);
  s.Step();
  engine::SceneObject& monster = s.MonsterAhead(5.0f);
  s.fighter->bulletCurrent = kAmmo;
  const double loop =
      content::WeaponKinds()[static_cast<int>(b.weapon)].shotSeconds / (1.0 + b.attackSpeedBonus);
  const double end = s.world.time() + kSeconds;
  while (s.world.time() < end - 1e-6) {
    if (b.flicker) monster.SetActive(!monster.activeSelf());
    s.world.Step(1.0f / b.framesPerSecond);
  }
  const int shots = kAmmo - s.fighter->bulletCurrent;
  const int loops = static_cast<int>(std::floor(kSeconds / loop + 1e-6));
  EXPECT_LE(shots, loops + 1);
  EXPECT_GE(shots, loops - (b.flicker ? 1 : 0));
}

// At 48 frames a second the rifle's loop is 9.6 frames: its own shots come 9 or 10 frames apart,
// some of them a little sooner than the loop's length.
INSTANTIATE_TEST_SUITE_P(
    Weapons, FireRateTest,
    ::testing::Values(Burst{"RifleSteady", WeaponType::WEAPON_01, false, 0.0f, 60.0f},
                      Burst{"RifleFlicker", WeaponType::WEAPON_01, true, 0.0f, 60.0f},
                      Burst{"RifleFlickerAtTwiceTheSpeed", WeaponType::WEAPON_01, true, 1.0f,
                            60.0f},
                      Burst{"RifleSteadyAt48Fps", WeaponType::WEAPON_01, false, 0.0f, 48.0f},
                      Burst{"RifleFlickerAt48Fps", WeaponType::WEAPON_01, true, 0.0f, 48.0f},
                      Burst{"HeavyGunSteady", WeaponType::WEAPON_04, false, 0.0f, 60.0f},
                      Burst{"HeavyGunFlicker", WeaponType::WEAPON_04, true, 0.0f, 60.0f},
                      Burst{"ShotgunFlicker", WeaponType::WEAPON_03, true, 0.0f, 60.0f},
                      Burst{"RifleFlickerAt30Fps", WeaponType::WEAPON_01, true, 0.0f, 30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The shop's three weapon buffs equip the weapon they name on the human fighter.
TEST(Weapon, WeaponBuffsEquipTheirWeapon) {
  const std::pair<int, const char*> kBuffs[] = {{BuffId::kWeapon04, "WEAPON_04"},
                                                {BuffId::kWeapon03, "WEAPON_03"},
                                                {BuffId::kWeapon01, "WEAPON_01"}};
  WeaponTestScene s;
  BuffDisplay& card = s.world.CreateObject("card").AddComponent<BuffDisplay>();
  for (const auto& [buff, weapon] : kBuffs) {
    card.GetValueWithID(buff);
    s.Step();  // claims come a wave apart
    EXPECT_TRUE(s.Find(weapon).activeSelf()) << weapon;
  }
  EXPECT_EQ(s.fighter->dameWeapon, 30) << "the shotgun was the last shown for the first time";
}

}  // namespace
