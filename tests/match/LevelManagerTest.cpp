// The wave director: the countdown, normal and boss waves with their arithmetic over a long run,
// a pool that runs dry, the level events, the banner, AI fighters, the developer key, and
// health that saturates instead of overflowing on very late waves.
#include "match/LevelManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "match/MatchFlowScene.h"

namespace {

using matchtest::kFrame;
using matchtest::MatchFlowOptions;
using matchtest::MatchFlowScene;

// Plays whole waves through MatchFlowScene and checks what they do to the shared match state: the
// monster count, the pool, waveCurrent, round and enemySpawnValue. Claim starts the countdown, the
// spawn follows it, F5 kills the monsters, and the win pause raises waveCurrent and opens the shop
// again. TextTimes picks the moments a text was shown out of the scene's event log. Tests of late
// waves write the director's fields before the start instead of playing up to them.
std::vector<double> TextTimes(const MatchFlowScene& s, const std::string& object,
                              const std::string& text) {
  std::vector<double> times;
  // The closing quote is part of the searched fragment, so "1" does not also match a longer text
  // that starts with 1.
  for (const auto& e : s.Events("text", "\"obj\":\"" + object + "\",\"v\":\"" + text + "\""))
    times.push_back(e.time);
  return times;
}

TEST(LevelManager, CountdownShowsThreeTwoOneThenWaveTitle) {
  MatchFlowScene s;
  // Music has to be playing first, or the check that the countdown silences it would prove
  // nothing.
  s.sound->OnMusicPlay(4);
  s.Run(1.5);  // the shop is open when the player claims
  ASSERT_TRUE(s.ShopOpen());
  const double start = s.world.time();
  s.Claim();
  // The first step has run when Init returns.
  EXPECT_FALSE(s.MusicPlaying());
  EXPECT_EQ(s.SoundsPlayed(), std::vector<int>{LevelManager::kCountdownSound});
  EXPECT_TRUE(s.readyPopup->activeSelf());
  EXPECT_FALSE(s.ShopOpen());
  EXPECT_EQ(s.readyText->text(), "3");

  // Three counts and the title last a second each; the extra frame lets the popup's hiding at four
  // seconds take place.
  s.Run(4.0 + kFrame);
  const struct {
    const char* text;
    double at;
  } steps[] = {{"3", 0.0}, {"2", 1.0}, {"1", 2.0}, {"关卡1", 3.0}};
  for (const auto& step : steps) {
    const auto times = TextTimes(s, "readyText", step.text);
    ASSERT_EQ(times.size(), 1u) << step.text;
    EXPECT_NEAR(times[0] - start, step.at, kFrame + 1e-6) << step.text;
  }
  const auto hidden = s.Events("active", "\"obj\":\"readyPopup\",\"v\":false");
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_NEAR(hidden[0].time - start, 4.0, kFrame + 1e-6);

  // Wave 1: three monsters of 16 health, normal size and speed, counted.
  const auto monsters = s.LiveMonsters();
  ASSERT_EQ(monsters.size(), 3u);
  for (EnemyController* monster : monsters) {
    EXPECT_EQ(monster->health, 16);
    EXPECT_EQ(monster->startHeath, 16);
    EXPECT_FALSE(monster->isBoss);
    EXPECT_FLOAT_EQ(monster->runSpeed, 2.0f);
    EXPECT_EQ(monster->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(monster->gameObject().parent(), s.monsterAnchor);
  }
  EXPECT_EQ(s.ui->MonsterCount(), 3);
  EXPECT_EQ(s.monsterCountText->text(), "3");
  // The spawn raised this from 1 to 2, so the next normal wave asks for 3 * 2 = 6 monsters.
  EXPECT_EQ(s.level->enemySpawnValue, 2);
  EXPECT_EQ(s.level->round, 1);
  EXPECT_TRUE(s.Events("music", "\"clip\":\"" + MatchFlowScene::ClipName(5) + "\"").size() == 1)
      << "battle music at the spawn";
}

TEST(LevelManager, NormalMonstersStandOnMonsterPointsWithoutTheirFacing) {
  MatchFlowScene s;
  // The largest normal wave, the ninth: 3 * 9 = 27 monsters, which the default pool of 30 can
  // supply.
  s.level->enemySpawnValue = 9;
  s.StartWave();
  const auto monsters = s.LiveMonsters();
  ASSERT_EQ(monsters.size(), 27u);
  for (EnemyController* monster : monsters) {
    const glm::vec3 at = monster->transform().position();
    bool onAPoint = false;
    // Exact equality is intended: a monster takes the point's position unchanged.
    for (auto* point : s.monsterPoints) onAPoint |= at == point->transform().position();
    EXPECT_TRUE(onAPoint) << at.x << " " << at.z;
    // The identity rotation: unlike a boss, a pooled monster ignores the facing of its point.
    EXPECT_EQ(monster->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}

TEST(LevelManager, BossStandsOnAMonsterPointWithItsFacingThreeTimesAsBigAndFast) {
  MatchFlowScene s;
  s.level->waveCurrent = 10;
  // The value nine normal waves leave behind, rising by one each from 1.
  s.level->enemySpawnValue = 10;
  s.StartWave();
  const auto monsters = s.LiveMonsters();
  ASSERT_EQ(monsters.size(), 1u);
  EnemyController& boss = *monsters[0];
  EXPECT_TRUE(boss.isBoss);
  // A boss wave multiplies round by ten before health is worked out: 1 becomes 10, and 150 * 10 is
  // 1500.
  EXPECT_EQ(boss.health, 1500);
  EXPECT_FLOAT_EQ(boss.runSpeed, 6.0f);
  EXPECT_EQ(boss.transform().localScale(), glm::vec3(3.0f));
  EXPECT_EQ(boss.gameObject().parent(), s.monsterAnchor);
  bool onAPoint = false;
  // The absolute value is needed because a quaternion and its negative describe the same rotation,
  // so a dot product near -1 is a match too.
  for (auto* point : s.monsterPoints)
    onAPoint |=
        glm::distance(boss.transform().position(), point->transform().position()) < 1e-4f &&
        std::abs(glm::dot(boss.transform().rotation(), point->transform().rotation())) > 0.9999f;
  EXPECT_TRUE(onAPoint);
  EXPECT_EQ(s.ui->MonsterCount(), 1);
  EXPECT_EQ(s.level->round, 10);
  // Back to 1, so wave 11 starts again with three monsters.
  EXPECT_EQ(s.level->enemySpawnValue, 1);
  EXPECT_EQ(s.pooler->Available("ENEMY"), 30) << "a boss is not taken from the pool";
}

// What one wave put in the arena.
struct WaveSeen {
  int monsters = 0;
  int health = 0;
  bool boss = false;
  float runSpeed = 0.0f;
  float scale = 0.0f;
};

// Plays waves 1 to 30 the way a player does (claim, countdown, F5, win pause, shop) and checks
// the waves the arithmetic turns on.
TEST(LevelManager, ThirtyWavesFollowTheWaveTable) {
  MatchFlowScene s;
  s.Run(1.5);
  // One entry more than the waves, so that a wave number is its own index; entry 0 stays unused.
  std::vector<WaveSeen> seen(31);
  for (int wave = 1; wave <= 30; ++wave) {
    ASSERT_TRUE(s.ShopOpen()) << "wave " << wave;
    ASSERT_EQ(s.level->waveCurrent, wave);
    s.StartWave();
    const auto monsters = s.LiveMonsters();
    ASSERT_FALSE(monsters.empty()) << "wave " << wave;
    // The first monster speaks for the whole wave; the loop below confirms that the others have
    // the same health.
    seen[wave] = {static_cast<int>(monsters.size()), monsters[0]->health, monsters[0]->isBoss,
                  monsters[0]->runSpeed, monsters[0]->transform().localScale().x};
    for (EnemyController* m : monsters) EXPECT_EQ(m->health, seen[wave].health) << wave;
    EXPECT_EQ(s.ui->MonsterCount(), seen[wave].monsters) << wave;
    s.PressF5();
    ASSERT_EQ(s.ui->MonsterCount(), 0) << "wave " << wave;
    // Waits out the win pause, after which waveCurrent has risen and the shop is open, as the next
    // turn of the loop requires.
    s.Run(UIManager::kWinPopupDelay + UIManager::kWinPopupSeconds + kFrame);
  }

  // Round grows tenfold on each boss wave and holds in between. Normal health fits 100 * round / 6
  // rounded down, so round 1 gives 16, round 10 gives 166 and round 100 gives 1666. Boss health is
  // 150 * round, so wave 20, the second boss, has 150 * 100 = 15000.
  const struct {
    int wave;
    WaveSeen expected;
  } table[] = {
      {1, {3, 16, false, 2.0f, 1.0f}},     {2, {6, 16, false, 2.0f, 1.0f}},
      {9, {27, 16, false, 2.0f, 1.0f}},    {10, {1, 1500, true, 6.0f, 3.0f}},
      {11, {3, 166, false, 2.0f, 1.0f}},   {19, {27, 166, false, 2.0f, 1.0f}},
      {20, {1, 15000, true, 6.0f, 3.0f}},  {21, {3, 1666, false, 2.0f, 1.0f}},
      {30, {1, 150000, true, 6.0f, 3.0f}},
  };
  for (const auto& row : table) {
    const WaveSeen& got = seen[row.wave];
    EXPECT_EQ(got.monsters, row.expected.monsters) << "wave " << row.wave;
    EXPECT_EQ(got.health, row.expected.health) << "wave " << row.wave;
    EXPECT_EQ(got.boss, row.expected.boss) << "wave " << row.wave;
    EXPECT_FLOAT_EQ(got.runSpeed, row.expected.runSpeed) << "wave " << row.wave;
    EXPECT_FLOAT_EQ(got.scale, row.expected.scale) << "wave " << row.wave;
  }
  EXPECT_EQ(s.level->waveCurrent, 31);

  // The level events of these starts: 1 to 15, 20 and 30 only.
  std::vector<std::string> expected;
  for (int level = 1; level <= 15; ++level) expected.push_back("LEVEL_" + std::to_string(level));
  expected.push_back("LEVEL_20");
  expected.push_back("LEVEL_30");
  // Comparing the whole list also catches a surplus event, such as one for wave 16, and a wrong
  // order.
  EXPECT_EQ(s.analyticsLog->events, expected);
}

// A dead boss is removed, not pooled: over a long battle the pool would grow by one each boss
// wave. The wave after it fights with the pool's own monsters at normal size and speed.
TEST(LevelManager, DeadBossLeavesThePoolItsSizeAndTheNextWaveFightsAtNormalSize) {
  // Exactly one wave's worth of monsters, so a boss put into the pool would show up as a fourth.
  MatchFlowScene s({.enemyPoolSize = 3});
  s.level->waveCurrent = 10;
  s.StartWave();
  s.PressF5();
  ASSERT_EQ(s.pooler->Available("ENEMY"), 3) << "the pool has its own monsters back and no boss";
  s.Run(4.0);
  s.level->waveCurrent = 11;  // the win pause raised it already; keep the test explicit
  s.level->enemySpawnValue = 1;
  s.StartWave();
  const auto monsters = s.LiveMonsters();
  ASSERT_EQ(monsters.size(), 3u);
  for (EnemyController* m : monsters) {
    EXPECT_NE(m->gameObject().name(), "boss0");
    EXPECT_FALSE(m->isBoss);
    // The boss wave left round at 10, and 100 * 10 / 6 rounds down to 166.
    EXPECT_EQ(m->health, 166);
    EXPECT_FLOAT_EQ(m->runSpeed, 2.0f);
    EXPECT_EQ(m->transform().localScale(), glm::vec3(1.0f));
  }
  EXPECT_EQ(s.pooler->Available("ENEMY"), 0);
}

// A pool that runs dry counts only what stands in the arena, says so, and the wave can still be
// won; a pool with nothing at all gives a wave that is won at once.
TEST(LevelManager, DryPoolCountsOnlyTheMonstersSpawnedAndLogsTheShortfall) {
  // The first pool is too small for 3 * 3 = 9 monsters and gives 5, the second is empty, and the
  // third fits its 27 exactly, the edge where no shortfall may be logged.
  const struct {
    int poolSize;
    int enemySpawnValue;
    int spawned;
  } cases[] = {{5, 3, 5}, {0, 1, 0}, {27, 9, 27}};
  for (const auto& c : cases) {
    SCOPED_TRACE("pool " + std::to_string(c.poolSize));
    MatchFlowScene s({.enemyPoolSize = c.poolSize});
    s.Run(1.5);
    s.level->enemySpawnValue = c.enemySpawnValue;
    s.StartWave();
    const int wanted = 3 * c.enemySpawnValue;
    EXPECT_EQ(static_cast<int>(s.LiveMonsters().size()), c.spawned);
    EXPECT_EQ(s.ui->MonsterCount(), c.spawned);
    EXPECT_EQ(s.monsterCountText->text(), std::to_string(c.spawned));
    // Each refused spawn logs its own line: 9 wanted and 5 spawned make 4. The shortfall message
    // below comes once for the whole wave.
    EXPECT_EQ(s.CountLog("ENEMYOverload"), wanted - c.spawned);
    const std::string shortfall = "wave 1: the ENEMY pool ran dry, " + std::to_string(c.spawned) +
                                  " of " + std::to_string(wanted) + " monsters spawned";
    EXPECT_EQ(s.CountLog(shortfall), c.spawned < wanted ? 1 : 0);
    s.PressF5();
    s.Run(UIManager::kWinPopupDelay + UIManager::kWinPopupSeconds + kFrame);
    EXPECT_EQ(s.level->waveCurrent, 2) << "the wave is won, not waited on forever";
    EXPECT_TRUE(s.ShopOpen());
  }
}

TEST(LevelManager, DeveloperKeyKillsEveryMonsterAndPooledOnesKeepTheLoweredHealth) {
  // Two more than the wave takes, so the test can tell struck monsters from ones that never left
  // the pool.
  MatchFlowScene s({.enemyPoolSize = 5});
  s.StartWave();
  ASSERT_EQ(s.LiveMonsters().size(), 3u);
  s.PressF5();
  EXPECT_TRUE(s.LiveMonsters().empty());
  EXPECT_EQ(s.ui->MonsterCount(), 0);
  // Every child of the monster anchor was struck; the two never spawned rest elsewhere.
  int struck = 0;
  // Dead monsters stay children of the anchor and keep the lowered health, 16 - 999999 = -999983,
  // with no clamp at zero. Each true comparison adds one to the sum.
  for (const auto& child : s.monsterAnchor->children())
    struck += child->GetComponent<EnemyController>()->health == 16 - 999999;
  EXPECT_EQ(struck, 3);
  s.Run(0.5 + kFrame);
  EXPECT_TRUE(s.winPopup->activeSelf()) << "the wave is won the usual way";
  // F5 outside a wave hits the resting monsters only; their next InitEnemy restores them.
  s.Run(3.5);
  // This second blow takes the resting monsters to 16 - 1999998 = -1999982. They are already dead,
  // so the count must stay at 0 and not drop below it.
  s.PressF5();
  for (const auto& child : s.monsterAnchor->children())
    EXPECT_EQ(child->GetComponent<EnemyController>()->health, 16 - 2 * 999999);
  EXPECT_EQ(s.ui->MonsterCount(), 0);
  s.StartWave();
  // Round is still 1 in the second wave, so reused monsters are back at 16 whatever they were
  // struck down to.
  for (EnemyController* m : s.LiveMonsters()) EXPECT_EQ(m->health, 16);
}

TEST(LevelManager, EveryStartIsCountedAndReviewedAndTheBannerComesFromTheSixth) {
  // Three starts are already counted, so the four below are the 4th to the 7th.
  MatchFlowScene s({.playCount = 3});
  std::vector<int> banners;
  for (int start = 1; start <= 4; ++start) {
    s.Claim();
    // The recorded number is a running total, so a step from 1 to 2 means that the 7th start asked
    // for one more banner.
    banners.push_back(s.adverts->banners);
  }
  EXPECT_EQ(s.adverts->playCount, 7);
  EXPECT_EQ(s.review->asked, 4);
  EXPECT_EQ(banners, (std::vector<int>{0, 0, 1, 2})) << "the 6th and 7th starts since launch";
}

TEST(LevelManager, LevelEventsOnlyForTheirWaves) {
  // The cases sit on both sides of each edge: 15 and 16, 19 to 21, 29 to 31. Wave 40 shows that
  // later multiples of ten log nothing, and 0 that nothing is logged below wave 1.
  const struct {
    int wave;
    const char* event;  // nullptr: nothing logged
  } cases[] = {{1, "LEVEL_1"},   {7, "LEVEL_7"},   {15, "LEVEL_15"}, {16, nullptr},
               {19, nullptr},    {20, "LEVEL_20"}, {21, nullptr},    {29, nullptr},
               {30, "LEVEL_30"}, {31, nullptr},    {40, nullptr},    {0, nullptr}};
  for (const auto& c : cases) {
    // A new scene for each case, so the log holds the events of this one start only.
    MatchFlowScene s;
    s.level->waveCurrent = c.wave;
    s.Claim();
    const std::vector<std::string> expected =
        c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
    EXPECT_EQ(s.analyticsLog->events, expected) << "wave " << c.wave;
  }
}

TEST(LevelManager, WaveArithmeticSaturatesAtTheLargestHealth) {
  // The rows straddle the 32-bit limit of 2147483647. At round 100000000 normal health still fits
  // at 1666666666, though 100 * round does not, so the product needs a wider type before the
  // division. Boss health would be 15000000000 there and is held at INT_MAX.
  const struct {
    int round;
    int monster;
    int boss;
    int next;
  } cases[] = {
      {1, 16, 150, 10},
      {10, 166, 1500, 100},
      {100, 1666, 15000, 1000},
      {10000000, 166666666, 1500000000, 100000000},
      {100000000, 1666666666, INT_MAX, 1000000000},
      {1000000000, INT_MAX, INT_MAX, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevelManager::MonsterHealth(c.round), c.monster) << c.round;
    EXPECT_EQ(LevelManager::BossHealth(c.round), c.boss) << c.round;
    EXPECT_EQ(LevelManager::NextRound(c.round), c.next) << c.round;
  }
}

// The waves a long run reaches past 70, played from the values they start with.
TEST(LevelManager, LateWavesSpawnWithSaturatedHealth) {
  // The value earlier boss waves leave: six of them, waves 10 to 60, take round from 1 to 1000000
  // before wave 70. That wave raises it to 10000000 first, giving 150 * 10000000 = 1500000000
  // health. A normal wave such as 81 leaves round as it is.
  const struct {
    int wave;
    int roundBefore;
    int roundAfter;
    int health;
    bool boss;
  } cases[] = {
      {70, 1000000, 10000000, 1500000000, true},     {80, 10000000, 100000000, INT_MAX, true},
      {81, 100000000, 100000000, 1666666666, false}, {90, 100000000, 1000000000, INT_MAX, true},
      {91, 1000000000, 1000000000, INT_MAX, false},  {100, 1000000000, INT_MAX, INT_MAX, true},
      {110, INT_MAX, INT_MAX, INT_MAX, true},
  };
  for (const auto& c : cases) {
    MatchFlowScene s;
    s.level->waveCurrent = c.wave;
    s.level->round = c.roundBefore;
    s.StartWave();
    const auto monsters = s.LiveMonsters();
    ASSERT_FALSE(monsters.empty()) << c.wave;
    EXPECT_EQ(monsters[0]->isBoss, c.boss) << c.wave;
    EXPECT_EQ(monsters[0]->health, c.health) << c.wave;
    EXPECT_EQ(s.level->round, c.roundAfter) << c.wave;
  }
}

TEST(LevelManager, AIFighterJoinsTheFighterAnchorAtAFighterPoint) {
  MatchFlowScene s;
  s.level->InitAIPlayer();
  s.level->InitAIPlayer();
  ASSERT_EQ(s.fighterAnchor->children().size(), 2u);
  for (const auto& fighter : s.fighterAnchor->children()) {
    // Two fighters may share a point; the check only asks that each stands on one of them and
    // faces its way.
    bool onAPoint = false;
    for (auto* point : s.fighterPoints)
      onAPoint |=
          glm::distance(fighter->transform().position(), point->transform().position()) < 1e-4f &&
          std::abs(glm::dot(fighter->transform().rotation(), point->transform().rotation())) >
              0.9999f;
    EXPECT_TRUE(onAPoint) << fighter->name();
  }
  // Joining raises the player count even though no wave has been started.
  EXPECT_EQ(s.ui->playerCount, 2);
  EXPECT_EQ(s.playerCountText->text(), "2");
}

TEST(LevelManager, MissingTemplatesAreLoggedAndNothingIsCounted) {
  MatchFlowScene s;
  s.level->prefabAIPlayer = {};
  // This template is used for bosses, while normal monsters come from the pool, so the test needs
  // a boss wave to feel its absence.
  s.level->prefabMonster = {};
  s.level->InitAIPlayer();
  EXPECT_EQ(s.ui->playerCount, 0);
  EXPECT_EQ(s.CountLog("no AI fighter template or fighter spawn point; no AI fighter joins"), 1);
  s.level->waveCurrent = 10;
  s.StartWave();
  EXPECT_TRUE(s.LiveMonsters().empty());
  EXPECT_EQ(s.CountLog("wave 10: no boss template or monster spawn point, no boss"), 1);
  // With no boss counted the wave is already won, so running through the win pause is enough to
  // reach wave 11.
  s.Run(4.0);
  EXPECT_EQ(s.level->waveCurrent, 11) << "an empty boss wave is won, not waited on";
}

}  // namespace
