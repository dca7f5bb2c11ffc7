// The monster controller on a small battle: when it runs and when it stops to strike, the chase
// around a wall and the strikes' pace, target picks, hit reaction, the revive hold, and a death
// that happens once and always ends in the pool with the counter lowered.
#include "monsters/EnemyController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>

#include "monsters/MonsterTestScene.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace {

using monstertest::MonsterTestScene;

// The south and north sides of the wall; the way between goes through the gap east of it.
const glm::vec3 kSouth{-3.0f, 0.0f, -4.0f};
const glm::vec3 kNorth{-3.0f, 0.0f, 4.0f};
const glm::vec3 kOpenField{-6.0f, 0.0f, -8.0f};

bool Running(const EnemyController& m) {
  return m.animator->GetBool("Run");
}
bool Attacking(const EnemyController& m) {
  return m.animator->GetBool("Attack");
}

// Steps whole frames until done() or the time is up; false on time-out.
bool RunUntil(MonsterTestScene& s, const std::function<bool()>& done, float seconds,
              const std::function<void()>& eachFrame = {}) {
  for (float t = 0.0f; t < seconds; t += monstertest::kFrame) {
    s.Step();
    if (eachFrame) eachFrame();
    if (done()) return true;
  }
  return false;
}

// ---- stopping distance ----

struct Reach {
  bool boss;
  float distance;
  bool attacks;
};
// Readable, stable case names in the test list, in place of the struct's raw bytes.
void PrintTo(const Reach& c, std::ostream* os) {
  *os << (c.boss ? "boss" : "monster") << " at " << c.distance
      << (c.attacks ? " attacks" : " runs");
}

constexpr float kPlacementSlack = 1e-5f;  // world units

class MonsterReachTest : public ::testing::TestWithParam<Reach> {};

TEST_P(MonsterReachTest, AttacksAtOrWithinItsReachAndRunsBeyondIt) {
  const Reach c = GetParam();
  MonsterTestScene s;
  EnemyController& m = c.boss ? s.SpawnBoss(kOpenField) : s.Spawn(kOpenField);
  EXPECT_EQ(m.stoppingDistance, c.boss ? 3.0f : 1.5f);
  EXPECT_EQ(m.agent->speed, c.boss ? 6.0f : 2.0f) << "the run speed the spawner wrote";
  s.Step();  // settles on the surface; nobody to chase yet
  const glm::vec3 at = m.transform().position();
  Player& fighter = s.AddFighter("fighter", at + glm::vec3(c.distance, 0.0f, 0.0f));
  const float placed = glm::distance(at, fighter.transform().position());
  if (c.distance == m.stoppingDistance) {
    // The edge cases need the reach exactly; x + 1.5 and x + 3.0 are exact for these x.
    ASSERT_EQ(placed, c.distance);
  } else {
    // Adding the offset to a coordinate of a few units rounds by a few ulps (about 1e-6);
    // every other case lies at least 0.01 from a reach, so this slack cannot flip a decision.
    ASSERT_NEAR(placed, c.distance, kPlacementSlack);
  }

  s.Step();  // picks the fighter
  ASSERT_EQ(m.currentTarget.get(), &fighter.gameObject());
  s.Step();  // decides from where both stand

  EXPECT_EQ(Attacking(m), c.attacks);
  EXPECT_EQ(Running(m), !c.attacks);
  EXPECT_EQ(m.agent->isStopped, c.attacks);
  EXPECT_EQ(m.agent->hasDestination(), !c.attacks) << "only a chase sets a destination";
}

INSTANTIATE_TEST_SUITE_P(Reaches, MonsterReachTest,
                         ::testing::Values(Reach{false, 1.5f, true}, Reach{false, 1.51f, false},
                                           Reach{false, 0.4f, true}, Reach{false, 2.9f, false},
                                           Reach{true, 3.0f, true}, Reach{true, 3.01f, false},
                                           Reach{true, 1.5f, true}));

// ---- chase and strike ----

TEST(EnemyController, ChasesAroundTheWallAndStrikesAboutOnceASecond) {
  MonsterTestScene s;
  Player& fighter = s.AddFighter("fighter", kNorth);
  EnemyController& m = s.Spawn(kSouth);
  m.cooldownAbility = 1e6f;  // the ability's boosted strike is not part of the pace

  bool crossedWall = false, usedGap = false, ranBeforeArriving = false;
  const bool arrived = RunUntil(
      s, [&] { return Attacking(m); }, 20.0f,
      [&] {
        const glm::vec3 p = m.transform().position();
        crossedWall = crossedWall || (p.x < monstertest::kWallEndX &&
                                      std::abs(p.z) < monstertest::kWallHalfThickness);
        usedGap = usedGap || p.x > monstertest::kWallEndX;
        ranBeforeArriving = ranBeforeArriving || Running(m);
      });
  ASSERT_TRUE(arrived);
  EXPECT_TRUE(ranBeforeArriving);
  EXPECT_TRUE(usedGap);
  EXPECT_FALSE(crossedWall);
  EXPECT_LE(glm::distance(m.transform().position(), fighter.transform().position()), 1.5f);
  EXPECT_EQ(fighter.healthPlayer, 100) << "no strike before the swing lands";

  s.Run(4.0);
  EXPECT_TRUE(Attacking(m));
  EXPECT_TRUE(m.agent->isStopped);
  const int lost = 100 - fighter.healthPlayer;
  EXPECT_EQ(lost % m.dame, 0) << "every strike deals the monster's damage";
  EXPECT_GE(lost / m.dame, 3);
  EXPECT_LE(lost / m.dame, 5);
}

// The chase sets its parameters again only when something may have changed them: whatever
// changes them from outside, or resets the animator, the next frame sets them back.
TEST(EnemyController, ParametersChangedFromOutsideAreSetBackTheNextFrame) {
  const std::function<void(engine::Animator&)> changes[] = {
      [](engine::Animator& a) { a.SetBool("Run", false); },
      [](engine::Animator& a) { a.SetBool("Attack", true); },
      [](engine::Animator& a) { a.Rebind(); },
      [](engine::Animator& a) {
        a.SetBool("Run", false);
        a.SetBool("Run", true);  // changed and changed back: still looked at again
        a.SetBool("Attack", true);
      },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    MonsterTestScene s;
    s.AddFighter("fighter", kOpenField + glm::vec3(8.0f, 0.0f, 0.0f));
    EnemyController& m = s.Spawn(kOpenField);
    s.Run(0.2);
    ASSERT_TRUE(Running(m));
    changes[i](*m.animator);
    s.Step();
    EXPECT_TRUE(Running(m)) << "change " << i;
    EXPECT_FALSE(Attacking(m)) << "change " << i;
  }
}

// The chase aims again only once the fighter has moved past the retarget distance from where it
// was aimed at; each step below moves it on from where it stood last.
TEST(EnemyController, AimsAgainOnlyOnceTheFighterMovedPastTheRetargetDistance) {
  MonsterTestScene s;
  const glm::vec3 start = kOpenField + glm::vec3(6.0f, 0.0f, 0.0f);
  Player& fighter = s.AddFighter("fighter", start);
  EnemyController& m = s.Spawn(kOpenField);
  m.retargetDistance = 0.25f;
  s.Run(0.1);
  ASSERT_TRUE(m.agent->hasDestination());
  ASSERT_NEAR(m.agent->destination().x, start.x, 0.02f);
  ASSERT_NEAR(m.agent->destination().z, start.z, 0.02f);

  struct Step {
    float moved;   // along x, from the fighter's last place
    float aimedX;  // where the destination then is, from start
  };
  const Step steps[] = {{0.2f, 0.0f}, {0.04f, 0.0f}, {0.1f, 0.34f}, {-0.3f, 0.04f}};
  float x = 0.0f;
  for (const Step& step : steps) {
    x += step.moved;
    fighter.transform().SetPosition(start + glm::vec3(x, 0.0f, 0.0f));
    s.Run(monstertest::kFrame);
    EXPECT_NEAR(m.agent->destination().x - start.x, step.aimedX, 0.02f) << "fighter at " << x;
  }
}

TEST(EnemyController, StrikeOnADeadFighterOnlyPicksAgain) {
  MonsterTestScene s;
  Player& fighter = s.AddFighter("fighter", kOpenField + glm::vec3(1.0f, 0.0f, 0.0f));
  EnemyController& m = s.Spawn(kOpenField);
  ASSERT_TRUE(RunUntil(
      s, [&] { return fighter.healthPlayer < 100; }, 3.0f));
  const int health = fighter.healthPlayer;

  fighter.isDeath = true;
  s.Run(3.0);
  EXPECT_EQ(fighter.healthPlayer, health);
  EXPECT_EQ(m.currentTarget.get(), &fighter.gameObject()) << "the only fighter, picked again";
}

// Something under the fighter anchor that is no fighter: its strikes hurt nobody and only pick
// again, until the draw lands on the real fighter.
TEST(EnemyController, StrikeOnSomethingThatIsNoFighterPicksAgainUntilAFighterIsDrawn) {
  MonsterTestScene s;
  engine::SceneObject& crate = s.world.CreateObject("crate", s.targets->player.get());
  crate.transform().SetPosition(kOpenField + glm::vec3(1.0f, 0.0f, 0.0f));
  EnemyController& m = s.Spawn(kOpenField);
  s.Step();
  ASSERT_EQ(m.currentTarget.get(), &crate);
  Player& fighter = s.AddFighter("fighter", kNorth);

  ASSERT_TRUE(RunUntil(
      s, [&] { return m.currentTarget.get() == &fighter.gameObject(); }, 15.0f));
  EXPECT_EQ(fighter.healthPlayer, 100);
  ASSERT_TRUE(RunUntil(
      s, [&] { return fighter.healthPlayer < 100; }, 15.0f));
}

TEST(EnemyController, WithoutFightersStandsStillAndPicksTheFirstOneThatComes) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kOpenField);
  s.Run(1.0);
  EXPECT_FALSE(m.currentTarget);
  EXPECT_FALSE(Running(m));
  EXPECT_FALSE(Attacking(m));

  Player& fighter = s.AddFighter("fighter", kNorth);
  s.Step();
  EXPECT_EQ(m.currentTarget.get(), &fighter.gameObject());
  s.Step();
  EXPECT_TRUE(Running(m));
}

TEST(EnemyController, RemovedOrHiddenTargetIsReplacedInTheNextFrame) {
  MonsterTestScene s;
  Player& first = s.AddFighter("first", kNorth);
  EnemyController& m = s.Spawn(kOpenField);
  s.Step();
  ASSERT_EQ(m.currentTarget.get(), &first.gameObject());

  Player& second = s.AddFighter("second", kSouth);
  engine::Destroy(first.gameObject());
  s.Step();  // destroyed at the end of this frame
  s.Step();
  EXPECT_EQ(m.currentTarget.get(), &second.gameObject());

  second.gameObject().SetActive(false);
  s.Step();
  EXPECT_FALSE(Running(m)) << "a hidden target is dropped before anything else";
  EXPECT_EQ(m.currentTarget.get(), &second.gameObject()) << "and may be drawn again";
}

TEST(EnemyController, WhileReviveIsOfferedHoldsStillButStillDies) {
  MonsterTestScene s;
  s.AddFighter("fighter", kNorth);
  EnemyController& m = s.Spawn(kSouth);
  s.Run(1.0);
  ASSERT_TRUE(Running(m));

  s.ui->isRevive = true;
  s.ui->Set_MonsterCount(1);
  s.Step();
  EXPECT_FALSE(Running(m));
  EXPECT_FALSE(Attacking(m));

  m.health = 0;
  s.Step();
  EXPECT_TRUE(m.isDead);
  EXPECT_FALSE(m.gameObject().activeSelf());
  EXPECT_EQ(s.MonsterCount(), 0);
}

// ---- hit reaction ----

TEST(EnemyController, HitPlaysTheHitSoundOnlyWithSoundsOnAndAlwaysFlinches) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kOpenField);
  s.Run(0.5);
  const auto hitSounds = [&] { return s.Events("sound", "\"clip\":\"monsterHit\"").size(); };

  m.GetDame(5);
  EXPECT_EQ(m.health, 11);
  EXPECT_EQ(hitSounds(), 1u);
  s.Step();
  EXPECT_TRUE(m.animator->IsInState("GetHit"));

  DataManager::SET_SOUNDFX(1.0f);  // sounds off
  s.Run(0.5);
  m.GetHit();
  EXPECT_EQ(hitSounds(), 1u);
  s.Step();
  EXPECT_TRUE(m.animator->IsInState("GetHit"));
  EXPECT_EQ(m.health, 11) << "the reaction alone does no damage";
}

// ---- death ----

// Several killing hits land before the monster's frame: bullets' field writes, GetDame, F5.
class KillingHitsTest : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(KillingHitsTest, DiesOnceInItsNextFrameIntoTheRagdollAndBackToThePool) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kOpenField);
  s.ui->Set_MonsterCount(2);  // a second monster keeps the wave from being won
  s.Step();
  const int ragdolls = s.Available("ENEMY_RAGDOLL");
  const int monsters = s.Available("ENEMY");

  for (int damage : GetParam()) m.GetDame(damage);
  EXPECT_FALSE(m.isDead) << "a hit never kills by itself";
  s.Step();

  EXPECT_TRUE(m.isDead);
  EXPECT_FALSE(m.gameObject().activeSelf());
  EXPECT_EQ(s.Available("ENEMY"), monsters + 1);
  EXPECT_EQ(s.Available("ENEMY_RAGDOLL"), ragdolls - 1);
  EXPECT_EQ(s.MonsterCount(), 1);
  s.Run(1.0);
  EXPECT_EQ(s.MonsterCount(), 1);
  EXPECT_EQ(s.Available("ENEMY"), monsters + 1);
}

INSTANTIATE_TEST_SUITE_P(Hits, KillingHitsTest,
                         ::testing::Values(std::vector<int>{16}, std::vector<int>{10, 6},
                                           std::vector<int>{30, 30, 30},
                                           std::vector<int>{999999, 999999}));

// Every boss wave copies a boss from its template; were dead bosses pooled, the pool and the
// scene would grow by one each boss wave.
TEST(EnemyController, DeadBossesAreRemovedSoTheMonsterPoolStaysItsSize) {
  MonsterTestScene s;
  const int monsters = s.Available("ENEMY");
  const size_t anchored = s.monsterAnchor().children().size();
  s.ui->Set_MonsterCount(1);  // a monster that outlives the bosses keeps the wave from being won
  for (int wave = 0; wave < 5; ++wave) {
    EnemyController& boss = s.SpawnBoss(kOpenField);
    s.ui->Set_MonsterCount(1);
    s.Step();
    boss.GetDame(999999);
    s.Run(0.5);
    EXPECT_EQ(s.MonsterCount(), 1) << "wave " << wave;
    EXPECT_EQ(s.Available("ENEMY"), monsters) << "wave " << wave;
    EXPECT_EQ(s.monsterAnchor().children().size(), anchored) << "wave " << wave;
  }
}

TEST(EnemyController, HealthAboveZeroKeepsFighting) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kOpenField);
  m.GetDame(15);
  s.Run(1.0);
  EXPECT_FALSE(m.isDead);
  EXPECT_TRUE(m.gameObject().activeSelf());
}

TEST(EnemyController, DeathWithTheRagdollPoolEmptyStillReturnsAndCounts) {
  MonsterTestScene s({.monsters = 2, .ragdolls = 0});
  EnemyController& m = s.Spawn(kOpenField);
  s.ui->Set_MonsterCount(2);
  s.Step();

  m.GetDame(100);
  s.Step();
  EXPECT_EQ(s.CountLog("ENEMY_RAGDOLLOverload"), 1);
  EXPECT_FALSE(m.gameObject().activeSelf());
  EXPECT_EQ(s.Available("ENEMY"), 2);
  EXPECT_EQ(s.MonsterCount(), 1);
}

TEST(EnemyController, TwoDeathsInOneFrameLowerTheCounterOnceEach) {
  MonsterTestScene s;
  EnemyController& a = s.Spawn(kOpenField);
  EnemyController& b = s.Spawn(kSouth);
  s.ui->Set_MonsterCount(3);
  s.Step();

  a.GetDame(999999);
  b.GetDame(999999);
  s.Step();
  EXPECT_EQ(s.MonsterCount(), 1);
  EXPECT_EQ(s.Available("ENEMY"), 4);
}

TEST(EnemyController, PooledMonsterTakenAgainIsFreshButKeepsItsTarget) {
  MonsterTestScene s({.monsters = 1, .ragdolls = 1});
  Player& fighter = s.AddFighter("fighter", kNorth);
  EnemyController& m = s.Spawn(kSouth);
  s.Step();
  m.GetDame(999);
  s.Step();
  ASSERT_FALSE(m.gameObject().activeSelf());

  EnemyController& again = s.Spawn(kOpenField, 166);
  ASSERT_EQ(&again, &m);
  EXPECT_FALSE(again.isDead);
  EXPECT_EQ(again.health, 166);
  EXPECT_EQ(again.startHeath, 166);
  EXPECT_EQ(again.currentTarget.get(), &fighter.gameObject());
  EXPECT_TRUE(again.agent->enabled());
}

}  // namespace
