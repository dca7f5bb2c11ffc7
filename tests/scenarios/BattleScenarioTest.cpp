// Whole battles run by the real program from a script, read back from the trace.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundTable.h"
#include "scenarios/Program.h"

namespace {

using scenario::FrameOf;
using scenario::Lines;
using scenario::Result;

constexpr int kFramesPerSecond = 60;  // the headless runner's fixed frame time
constexpr int kLastWave = 10;

std::string Text(const std::string& object, const std::string& value) {
  return "\"obj\":\"" + object + "\",\"v\":\"" + value + "\"";
}

std::string Shown(const std::string& object, bool shown) {
  return "\"obj\":\"" + object + "\",\"v\":" + (shown ? "true" : "false");
}

double Seconds(const std::string& line) {
  return static_cast<double>(FrameOf(line)) / kFramesPerSecond;
}

// The part of a run's trace from frame `from` (inclusive) up to frame `to`.
Result Between(const Result& run, long long from, long long to) {
  Result part;
  for (const auto& line : run.trace)
    if (FrameOf(line) >= from && FrameOf(line) < to) part.trace.push_back(line);
  return part;
}

// Claims the first offer each time the shop is up, clears every wave with the developer key.
// No advert loads, so none covers the shop after the sixth wave.
std::string PlayWaves(int waves) {
  std::string script = "prefs int FRISTPLAY 1\nads nofill\nwait 1.5\n";
  for (int wave = 1; wave <= waves; ++wave) script += "click btnClaim\nwait 4.5\nkey F5\nwait 4\n";
  return script;
}

class WaveScenario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ =
        std::make_unique<Result>(scenario::RunHeadless(PlayWaves(kLastWave), "--scene 1 --seed 5"));
  }
  static void TearDownTestSuite() { run_.reset(); }
  const Result& run() const { return *run_; }

  // Frames at which the shop opened, one per wave in order.
  std::vector<long long> ShopOpenings() const {
    std::vector<long long> frames;
    for (const auto& line : Lines(run(), {"\"ev\":\"active\"", Shown("shopManager", true)}))
      frames.push_back(FrameOf(line));
    return frames;
  }

  static std::unique_ptr<Result> run_;
};

std::unique_ptr<Result> WaveScenario::run_;

TEST_F(WaveScenario, FirstWaveGoesFromShopThroughCountdownToWin) {
  ASSERT_EQ(run().exitStatus, 0) << run().output;
  const auto openings = ShopOpenings();
  ASSERT_GE(openings.size(), 2u);
  EXPECT_NEAR(Seconds(Lines(run(), {Shown("shopManager", true)}).at(0)), 1.0, 0.05);
  EXPECT_EQ(Lines(run(), {Text("waveText", "关卡1")}).size(), 1u);

  // The claim at 1.5 s closes the shop and counts down one step a second.
  const auto closed = Lines(run(), {Shown("shopManager", false)});
  ASSERT_FALSE(closed.empty());
  EXPECT_NEAR(Seconds(closed[0]), 1.5, 0.05);
  const char* steps[] = {"3", "2", "1", "关卡1"};
  for (int i = 0; i < 4; ++i) {
    const auto step = Lines(run(), {Text("readyText", steps[i])});
    ASSERT_FALSE(step.empty()) << steps[i];
    EXPECT_NEAR(Seconds(step[0]) - Seconds(closed[0]), i, 0.05) << steps[i];
  }

  const Result first = Between(run(), FrameOf(closed[0]), openings[1]);
  const auto spawned = Lines(first, {"\"ev\":\"spawn\""});
  ASSERT_EQ(spawned.size(), 3u);
  for (const auto& monster : spawned) EXPECT_NE(monster.find("\"health\":16"), std::string::npos);
  EXPECT_EQ(Lines(first, {Text("monsterCountText", "3")}).size(), 1u);
  EXPECT_EQ(Lines(first, {Text("monsterCountText", "0")}).size(), 1u) << "F5 killed them";
  EXPECT_EQ(Lines(first, {Shown("winPopup", true)}).size(), 1u);
  EXPECT_EQ(Lines(run(), {Text("waveText", "关卡2")}).size(), 1u);
}

TEST_F(WaveScenario, TenWavesGrowByThreeAndTheTenthIsTheBoss) {
  ASSERT_EQ(run().exitStatus, 0) << run().output;
  const auto openings = ShopOpenings();
  // The shop opened before every wave and once more after the boss fell.
  ASSERT_EQ(openings.size(), static_cast<size_t>(kLastWave + 1));
  for (int wave = 1; wave <= kLastWave; ++wave) {
    const Result between = Between(run(), openings[wave - 1], openings[wave]);
    const auto spawned = Lines(between, {"\"ev\":\"spawn\""});
    EXPECT_EQ(Lines(between, {Shown("winPopup", true)}).size(), 1u) << "wave " << wave;
    if (wave < kLastWave) {
      EXPECT_EQ(spawned.size(), static_cast<size_t>(3 * wave)) << "wave " << wave;
      continue;
    }
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_NE(spawned[0].find("\"health\":1500,\"boss\":true"), std::string::npos) << spawned[0];
  }
  EXPECT_EQ(Lines(run(), {Text("waveText", "关卡11")}).size(), 1u);
}

TEST(DeathScenario, IdleFighterFallsIntoTheDeathCameraAndTheRevivePanelFollows) {
  const Result run = scenario::RunHeadless(
      "prefs int FRISTPLAY 1\nwait 1.5\nclick btnClaim\nwait 60\n", "--scene 1 --seed 9");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const auto deathView = Lines(run, {"\"ev\":\"camera\"", Shown("Death Camera", true)});
  ASSERT_EQ(deathView.size(), 1u) << "the monsters never killed the fighter";
  EXPECT_EQ(Lines(run, {"\"ev\":\"camera\"", Shown("Main Camera", false)}).size(), 1u);

  const std::string deathClip = content::SoundClips()[content::kSoundDeath]->name();
  const auto cries = Lines(run, {"\"ev\":\"sound\"", "\"clip\":\"" + deathClip + "\""});
  ASSERT_EQ(cries.size(), 1u);
  EXPECT_EQ(FrameOf(cries[0]), FrameOf(deathView[0]));

  const auto panel = Lines(run, {"\"ev\":\"active\"", Shown("revivePanel", true)});
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_NEAR(Seconds(panel[0]) - Seconds(deathView[0]), 3.0, 0.05);
}

}  // namespace

namespace {

// The built-in player shoots its way through the first three waves on its own, without the
// developer key, taking ammunition offers when it runs low; each kill is booked once. Without
// adverts no teammates come to help, and every kill is the player's.
TEST(AutoplayScenario, BuiltInPlayerShootsThroughTheFirstThreeWaves) {
  constexpr int kWaves = 3;
  constexpr int kMonstersInThreeWaves = 3 + 6 + 9;
  const Result run = scenario::RunHeadless("prefs int FRISTPLAY 1\nads nofill\n",
                                           "--scene 1 --seed 4 --autoplay --seconds 60");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const auto wins = Lines(run, {Shown("winPopup", true)});
  ASSERT_GE(wins.size(), static_cast<size_t>(kWaves)) << "waves won on its own";
  const long long thirdWin = FrameOf(wins[kWaves - 1]);
  const Result threeWaves = Between(run, 0, thirdWin);
  EXPECT_TRUE(Lines(run, {Shown("Death Camera", true)}).empty()) << "the monsters caught it";

  // Shots: the shot sound, and the ammunition count going down one by one.
  EXPECT_GE(Lines(threeWaves, {"\"src\":\"WEAPON_01\"", "\"clip\":\"shotRifle\""}).size(),
            static_cast<size_t>(kMonstersInThreeWaves));
  const auto counts = Lines(threeWaves, {"\"obj\":\"bulletCount\""});
  int falls = 0;
  for (size_t i = 1; i < counts.size(); ++i) {
    const auto value = [](const std::string& line) {
      const size_t at = line.find("\"v\":\"") + 5;
      return std::stoi(line.substr(at));
    };
    falls += value(counts[i]) == value(counts[i - 1]) - 1;
  }
  EXPECT_GE(falls, kMonstersInThreeWaves);
  // Every monster of the three waves booked in the monster book, each exactly once.
  EXPECT_EQ(Lines(threeWaves, {"\"ev\":\"prefs\"", "KILLCOUNT_MONSTER"}).size(),
            static_cast<size_t>(kMonstersInThreeWaves));
}

}  // namespace
