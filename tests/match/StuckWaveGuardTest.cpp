// The stuck-wave guard on a small arena: a monster that gets no closer to a fighter for 20 s is
// put back at a monster spawn point, one fighting within reach is left alone, and a counter
// that says monsters remain while none is in the arena is resolved as won after its grace.
#include "match/StuckWaveGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/RandomPoint.h"
#include "monsters/MonsterTestScene.h"

namespace {

using monstertest::MonsterTestScene;

const glm::vec3 kSpawnPoint{8.0f, 0.0f, -8.0f};

// A spawn point, the guard and a wave number on the small arena.
struct GuardArena {
  explicit GuardArena(monstertest::PoolSizes sizes = {}) : scene(sizes) {
    engine::SceneObject& points = scene.world.CreateObject("points");
    engine::SceneObject& point = scene.world.CreateObject("monsterPoint", &points);
    point.transform().SetPosition(kSpawnPoint);
    points.AddComponent<RandomPoint>().monsterPos.push_back(&point);
    scene.world.CreateObject("guard").AddComponent<StuckWaveGuard>();
    scene.level->waveCurrent = 4;
  }
  int LogsWith(const std::string& fragment) const {
    int n = 0;
    for (const auto& line : scene.LogLines()) n += line.find(fragment) != std::string::npos;
    return n;
  }

  MonsterTestScene scene;
};

class StuckWaveGuardTest : public ::testing::Test, protected GuardArena {};

TEST_F(StuckWaveGuardTest, MonsterThatComesNoCloserForTwentySecondsIsPutBackAtASpawnPoint) {
  scene.AddFighter("fighter", {-6.0f, 0.0f, 6.0f});
  // Far off the floor: no walkable surface under it, so it never moves.
  EnemyController& lost = scene.Spawn({40.0f, 0.0f, 40.0f});
  scene.Run(StuckWaveGuard::kStuckSeconds - 1.0f);
  EXPECT_GT(glm::distance(lost.transform().position(), kSpawnPoint), 30.0f) << "put back early";
  scene.Run(1.5f);
  EXPECT_LT(glm::distance(lost.transform().position(), kSpawnPoint), 1.0f);
  EXPECT_EQ(LogsWith("wave 4: " + lost.gameObject().name() +
                     " came no closer to a fighter for 20 s and was put back"),
            1);
}

// Monsters are measured in turns, a few frames apart: whichever turn a monster falls on, it is
// put back once, soon after its twenty seconds and not before.
TEST(StuckWaveGuardTurns, EveryMonsterOfACrowdIsPutBackWhicheverTurnItFallsOn) {
  constexpr int kLost = static_cast<int>(StuckWaveGuard::kWatchEvery) + 1;
  GuardArena test({.monsters = kLost});
  MonsterTestScene& scene = test.scene;
  scene.AddFighter("fighter", {-6.0f, 0.0f, 6.0f});
  std::vector<EnemyController*> lost;
  for (int i = 0; i < kLost; ++i) lost.push_back(&scene.Spawn({40.0f + 2.0f * i, 0.0f, 40.0f}));
  scene.Run(StuckWaveGuard::kStuckSeconds - 0.1f);
  EXPECT_EQ(test.LogsWith("put back"), 0) << "put back early";
  scene.Run(0.1f + StuckWaveGuard::kWatchEvery * monstertest::kFrame);
  // Put back together, they start to part and run: near the point, far from where they were.
  for (int i = 0; i < kLost; ++i)
    EXPECT_LT(glm::distance(lost[i]->transform().position(), kSpawnPoint), 3.0f) << i;
  EXPECT_EQ(test.LogsWith("came no closer"), kLost) << "each put back once";
}

// A monster that dies and is sent out again at once, between two of its turns, starts a new
// life: its wait for progress starts again too.
TEST(StuckWaveGuardTurns, MonsterSentOutAgainAtOnceStartsItsWaitAfresh) {
  GuardArena test({.monsters = 1});
  MonsterTestScene& scene = test.scene;
  scene.AddFighter("fighter", {-6.0f, 0.0f, 6.0f});
  const glm::vec3 lostAt{40.0f, 0.0f, 40.0f};
  EnemyController& lost = scene.Spawn(lostAt);
  scene.Run(StuckWaveGuard::kStuckSeconds - 1.0f);
  lost.health = 0;
  scene.Step();  // dies, and is back in the pool at the end of the frame
  ASSERT_FALSE(lost.gameObject().activeSelf());
  EXPECT_EQ(&scene.Spawn(lostAt), &lost) << "the pool's only monster";
  scene.Run(2.0f);
  EXPECT_EQ(test.LogsWith("put back"), 0) << "its former life's wait went on";
  scene.Run(StuckWaveGuard::kStuckSeconds);
  EXPECT_EQ(test.LogsWith("put back"), 1);
}

TEST_F(StuckWaveGuardTest, MonsterFightingWithinReachOrWithNobodyToChaseIsLeftAlone) {
  EnemyController& idle = scene.Spawn({-8.0f, 0.0f, -8.0f});  // no fighter yet
  scene.Run(StuckWaveGuard::kStuckSeconds + 1.0f);
  EXPECT_EQ(LogsWith("put back"), 0) << "with no fighter nobody can be come closer to";

  Player& fighter = scene.AddFighter("fighter", idle.transform().position() + glm::vec3(1, 0, 0));
  fighter.healthPlayer = 1000000;  // it takes the blows for the whole wait
  scene.Run(StuckWaveGuard::kStuckSeconds + 1.0f);
  EXPECT_EQ(LogsWith("put back"), 0) << "a monster striking its fighter is not stuck";
}

// The nearest fighter is looked for four at a time: whichever of several fighters stands
// within reach, in the first four or the last ones, the monster fighting it is not stuck.
TEST(StuckWaveGuardFighters, MonsterWithinReachOfAnyOfSeveralFightersIsLeftAlone) {
  struct Case {
    int fighters;
    int near;  // the one within reach of the monster
  };
  const Case cases[] = {{1, 0}, {4, 3}, {5, 4}, {6, 1}, {9, 8}};
  for (const Case& c : cases) {
    GuardArena test;
    // Far off the floor, as below: it never moves, so only the fighter it stands by saves it.
    const glm::vec3 lostAt{40.0f, 0.0f, 40.0f};
    EnemyController& lost = test.scene.Spawn(lostAt);
    for (int i = 0; i < c.fighters; ++i) {
      const glm::vec3 at = i == c.near ? lostAt + glm::vec3(0.5f, 0.0f, 0.0f)
                                       : glm::vec3(-8.0f + 2.0f * i, 0.0f, 6.0f);
      test.scene.AddFighter("fighter" + std::to_string(i), at).healthPlayer = 1000000;
    }
    test.scene.Run(StuckWaveGuard::kStuckSeconds + 1.0f);
    EXPECT_EQ(test.LogsWith("put back"), 0) << c.fighters << " fighters, near one " << c.near;
    EXPECT_LT(glm::distance(lost.transform().position(), lostAt), 1.0f) << c.fighters;
  }
}

TEST_F(StuckWaveGuardTest, CounterWithNoMonsterInTheArenaIsWonAfterTheGrace) {
  scene.AddFighter("fighter", {-6.0f, 0.0f, 6.0f});
  scene.ui->OnWaveSpawn();
  scene.ui->Set_MonsterCount(3);  // counted, but none came
  scene.Run(StuckWaveGuard::kCounterGrace - 0.5f);
  EXPECT_EQ(scene.MonsterCount(), 3) << "resolved before the grace was over";
  scene.Run(1.0f);
  EXPECT_EQ(scene.MonsterCount(), 0);
  EXPECT_EQ(LogsWith("wave 4: the counter said 3 monsters remain but none was in the arena"), 1);
  scene.Run(UIManager::kWinPopupDelay + UIManager::kWinPopupSeconds + 0.1f);
  EXPECT_EQ(scene.level->waveCurrent, 5) << "the wave was not won";
}

TEST_F(StuckWaveGuardTest, CounterMatchingTheMonstersInTheArenaIsLeftAlone) {
  scene.AddFighter("fighter", {-6.0f, 0.0f, 6.0f});
  scene.ui->OnWaveSpawn();
  scene.Spawn({8.0f, 0.0f, -8.0f});
  scene.ui->Set_MonsterCount(1);
  scene.Run(StuckWaveGuard::kCounterGrace * 3);
  EXPECT_EQ(scene.MonsterCount(), 1);
  EXPECT_EQ(LogsWith("counter said"), 0);
}

}  // namespace
