// The ability hook, driven by the monster's own set-up and frame: a MONSTER_01 monster deals its
// base damage for ten seconds, fifty more for one second, and repeats; the countdown holds while
// the revive offer holds the monsters; other kinds get no ability; attaching again replaces the
// old ability; ending it early takes the boost off once.
#include "monsters/MONSTER_01_ABILITY.h"

#include <gtest/gtest.h>

#include "monsters/EnemyController.h"
#include "monsters/MonsterTestScene.h"

struct EnemyControllerAbilityAccess {
  static void InitAbility(EnemyController& m) { m.InitAbility(); }
  static void Ability(EnemyController& m) { m.Ability(); }
};

namespace {

using monstertest::kFrame;
using monstertest::MonsterTestScene;

const glm::vec3 kSpawn{-6.0f, 0.0f, -8.0f};

int Abilities(const EnemyController& m) {
  int n = 0;
  for (const auto& c : m.gameObject().components())
    n += dynamic_cast<IAbilityMonster*>(c.get()) != nullptr;
  return n;
}

struct Timeline {
  std::vector<std::pair<double, int>> changes;  // game time since set-up, new damage
};

Timeline Drive(MonsterTestScene& s, EnemyController& m, double seconds) {
  Timeline t;
  const double start = s.world.time();
  int last = m.dame;
  while (s.world.time() - start < seconds) {
    s.Step();
    if (m.dame != last) t.changes.push_back({s.world.time() - start, m.dame});
    last = m.dame;
  }
  return t;
}

TEST(MonsterAbility, FirstKindBoostsForOneSecondEveryElevenSecondsFromItsSetUp) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kSpawn);
  ASSERT_EQ(m.monsterID, MonsterID::MONSTER_01);
  ASSERT_NE(m.iAbility.get(), nullptr) << "the set-up attaches it";
  EXPECT_EQ(m.cooldownAbilityStart, 10.0f);

  const Timeline t = Drive(s, m, 23.0);
  ASSERT_EQ(t.changes.size(), 4u);
  const double tolerance = 2.5 * kFrame;
  EXPECT_EQ(t.changes[0].second, 60);
  EXPECT_GE(t.changes[0].first, 10.0);
  EXPECT_NEAR(t.changes[0].first, 10.0, tolerance);
  EXPECT_EQ(t.changes[1].second, 10);
  EXPECT_NEAR(t.changes[1].first - t.changes[0].first, 1.0, tolerance);
  EXPECT_EQ(t.changes[2].second, 60);
  EXPECT_NEAR(t.changes[2].first - t.changes[1].first, 10.0, tolerance);
  EXPECT_EQ(t.changes[3].second, 10);
  EXPECT_EQ(s.CountLog("test"), 2);
  EXPECT_FALSE(m.isActiveAbility);
}

TEST(MonsterAbility, OtherKindsGetNoAbilityAndKeepTheirDamage) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kSpawn);
  EnemyControllerAbilityAccess::InitAbility(m);
  s.Step();
  ASSERT_EQ(Abilities(m), 1);

  m.monsterID = MonsterID::MONSTER_02;
  EnemyControllerAbilityAccess::InitAbility(m);
  s.Step();
  EXPECT_EQ(Abilities(m), 0) << "the old ability is removed at the end of the frame";
  EXPECT_EQ(m.iAbility.get(), nullptr);
  EXPECT_TRUE(Drive(s, m, 12.0).changes.empty());
  EXPECT_EQ(m.dame, 10);
  EXPECT_EQ(s.CountLog("test"), 0);
}

TEST(MonsterAbility, AttachingAgainReplacesTheAbilityAndRearmsTheCountdown) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kSpawn);
  EnemyControllerAbilityAccess::InitAbility(m);
  s.Step();
  m.cooldownAbility = 4.0f;
  EnemyControllerAbilityAccess::InitAbility(m);
  EnemyControllerAbilityAccess::InitAbility(m);  // twice in one frame leaves no stray one
  s.Step();
  EXPECT_EQ(Abilities(m), 1);
  EXPECT_NE(m.iAbility.get(), nullptr);
  EXPECT_EQ(m.cooldownAbilityStart, 4.0f);
}

TEST(MonsterAbility, EndingEarlyTakesTheBoostOffOnceAndOnlyIfOn) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kSpawn);
  EnemyControllerAbilityAccess::InitAbility(m);
  s.Step();
  m.iAbility->Deavtive();
  EXPECT_EQ(m.dame, 10) << "nothing to take off before the ability fired";

  m.cooldownAbility = 0.0f;
  EnemyControllerAbilityAccess::Ability(m);
  ASSERT_TRUE(m.isActiveAbility);
  ASSERT_EQ(m.dame, 60);
  m.iAbility->Deavtive();
  EXPECT_FALSE(m.isActiveAbility);
  EXPECT_EQ(m.dame, 10);
  s.Run(2.0);
  EXPECT_EQ(m.dame, 10) << "the cancelled end does not take the boost off again";
}

// A monster that dies during its boost goes back to the pool mid-routine; its next life must
// start from its base damage and the full countdown, not boosted for good.
TEST(MonsterAbility, DeathDuringTheBoostLeavesNoBoostForTheNextLife) {
  MonsterTestScene s({.monsters = 1, .ragdolls = 1});
  EnemyController& m = s.Spawn(kSpawn);
  s.Run(10.5);
  ASSERT_TRUE(m.isActiveAbility);
  ASSERT_EQ(m.dame, 60);

  m.GetDame(999);
  s.Step();
  ASSERT_FALSE(m.gameObject().activeSelf());
  EXPECT_EQ(m.dame, 10);
  EXPECT_FALSE(m.isActiveAbility);

  ASSERT_EQ(&s.Spawn(kSpawn), &m);
  EXPECT_EQ(m.cooldownAbilityStart, 10.0f);
  const Timeline t = Drive(s, m, 11.5);
  ASSERT_EQ(t.changes.size(), 2u);
  EXPECT_EQ(t.changes[0].second, 60);
  EXPECT_GE(t.changes[0].first, 10.0);
  EXPECT_EQ(t.changes[1].second, 10);
}

TEST(MonsterAbility, CountdownHoldsWhileTheReviveOfferHoldsTheMonsters) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kSpawn);
  s.Run(5.0);
  s.ui->isRevive = true;
  s.Run(8.0);
  EXPECT_EQ(m.dame, 10);
  EXPECT_NEAR(m.cooldownAbility, 5.0f, 0.1f);
  s.ui->isRevive = false;
  const Timeline t = Drive(s, m, 5.5);
  ASSERT_FALSE(t.changes.empty());
  EXPECT_NEAR(t.changes[0].first, 5.0, 2.5 * kFrame);
}

}  // namespace
