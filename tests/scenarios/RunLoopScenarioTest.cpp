// A run from the home screen and back, by the real program from scene 0 on a fresh data folder:
// the first launch's tutorial battle, the home screen of a later launch, the music switch that
// stays off, the revive offer without and with an advert, and the results that book the coins.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/Program.h"

namespace {

using scenario::FrameOf;
using scenario::Lines;
using scenario::Result;

std::string Text(const std::string& object, const std::string& value) {
  return "\"obj\":\"" + object + "\",\"v\":\"" + value + "\"";
}

std::string Shown(const std::string& object, bool shown) {
  return "\"obj\":\"" + object + "\",\"v\":" + (shown ? "true" : "false");
}

std::string SceneLoad(int index) {
  return "\"ev\":\"scene\",\"index\":" + std::to_string(index);
}

// From a later launch's home screen into a wave that an idle fighter does not survive: the
// revive panel is up after the last wait.
const std::string kToTheRevivePanel =
    "prefs int FRISTPLAY 3\nwait 0.5\nclick sellectBtn\nwait 1.5\nclick btnClaim\nwait 60\n";

TEST(RunLoopScenario, FirstLaunchGoesOnIntoTheBattleWithTheTutorial) {
  const Result run = scenario::RunHeadless("wait 2\n", "--seed 3");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const auto battle = Lines(run, {SceneLoad(1)});
  ASSERT_EQ(battle.size(), 1u);
  EXPECT_EQ(FrameOf(battle[0]), 1) << "nobody pressed anything";
  EXPECT_EQ(Lines(run, {"\"ev\":\"active\"", Shown("step0", true)}).size(), 1u);
  EXPECT_TRUE(Lines(run, {"\"key\":\"FRISTPLAY\""}).empty()) << "the tutorial writes it";
}

TEST(RunLoopScenario, LaterLaunchShowsPlayAndTheCoinsOfTheLaunchesBefore) {
  const std::string data = scenario::TempDir();
  ASSERT_EQ(scenario::RunHeadless("prefs int FRISTPLAY 3\nwait 0.5\n", "", data).exitStatus, 0);
  const Result later = scenario::RunHeadless("wait 0.5\n", "", data);
  ASSERT_EQ(later.exitStatus, 0) << later.output;
  EXPECT_EQ(Lines(later, {Text("textPlayBtn", "Play")}).size(), 1u);
  EXPECT_EQ(Lines(later, {Text("textCoin", "10000")}).size(), 1u);
  EXPECT_EQ(Lines(later, {"\"key\":\"COIN\",\"v\":20000"}).size(), 1u);
  EXPECT_TRUE(Lines(later, {SceneLoad(1)}).empty());
}

TEST(RunLoopScenario, MusicSwitchedOffStaysOffInTheNextRun) {
  const std::string data = scenario::TempDir();
  const Result first = scenario::RunHeadless(
      "prefs int FRISTPLAY 3\nwait 0.5\nclick settingBtn\nclick bmg\nclick saveBtn\nwait 0.5\n", "",
      data);
  ASSERT_EQ(first.exitStatus, 0) << first.output;
  EXPECT_EQ(Lines(first, {"\"key\":\"BGM\",\"v\":1"}).size(), 1u);
  EXPECT_EQ(Lines(first, {Shown("bmgOff", true)}).size(), 1u);

  const Result next = scenario::RunHeadless(
      "wait 0.5\nclick sellectBtn\nwait 1.5\nclick settingBtn\nwait 0.5\n", "", data);
  ASSERT_EQ(next.exitStatus, 0) << next.output;
  EXPECT_TRUE(Lines(next, {"\"ev\":\"music\""}).empty()) << "no music at home nor in battle";
  EXPECT_EQ(Lines(next, {SceneLoad(1)}).size(), 1u);
  EXPECT_EQ(Lines(next, {Shown("bmgOn", false)}).size(), 1u) << "the battle's panel shows it off";
}

TEST(RunLoopScenario, HudAdvertsPayTheirRewardOnlyWhenWatchedToTheEnd) {
  // Bullets skipped, then bullets and health watched; each advert is loaded a second after the
  // last one closed.
  const Result run = scenario::RunHeadless(
      "prefs int FRISTPLAY 3\nwait 1.5\nads skip\nclick addAmmo\nwait 2.5\nads earn\n"
      "click addAmmo\nwait 6.5\nclick addHeath\nwait 6.5\n",
      "--scene 1 --seed 3");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(Lines(run, {"\"ev\":\"ad\"", "\"what\":\"earned\""}).size(), 2u);
  EXPECT_EQ(Lines(run, {Text("bulletCount", "150")}).size(), 1u)
      << "one of two bullet adverts paid";
  EXPECT_TRUE(Lines(run, {Text("bulletCount", "250")}).empty());
  EXPECT_EQ(Lines(run, {Text("heathPlayer", "300")}).size(), 1u);
}

TEST(RunLoopScenario, ReviveWithoutAnAdvertSaysSoAndWithOneWatchedBringsTheFighterBack) {
  const Result run = scenario::RunHeadless(
      "ads nofill\n" + kToTheRevivePanel +
          "click reviveBtn\nwait 1.5\nads fill\nads earn\nclick reviveBtn\nwait 1.5\n"
          "click reviveBtn\nwait 6\n",
      "--seed 9");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  const auto notices = Lines(run, {Text("textNofity", "Ad Not Available")});
  ASSERT_FALSE(notices.empty());
  const auto earned = Lines(run, {"\"ev\":\"ad\"", "\"what\":\"earned\""});
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_GT(FrameOf(earned[0]), FrameOf(notices[0]));
  const auto hidden = Lines(run, {"\"ev\":\"active\"", Shown("revivePanel", false)});
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(FrameOf(hidden.back()), FrameOf(earned[0]));
  const auto view = Lines(run, {"\"ev\":\"camera\"", Shown("Main Camera", true)});
  ASSERT_FALSE(view.empty());
  EXPECT_EQ(FrameOf(view.back()), FrameOf(earned[0])) << "the fighter's own view is back";
}

TEST(RunLoopScenario, SkippedReviveEndsInTheResultsWhoseFreeCollectionBooksTheCoinsAndGoesHome) {
  const Result run = scenario::RunHeadless(
      kToTheRevivePanel + "click skip\nwait 0.5\nclick collectFreeBtn\nwait 0.5\n", "--seed 9");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  ASSERT_EQ(Lines(run, {"\"ev\":\"active\"", Shown("resultPanel", true)}).size(), 1u);
  // 10000 from the home screen, 100 and 100 a kill from the results, 10000 from home again.
  const auto coins = Lines(run, {"\"key\":\"COIN\""});
  ASSERT_EQ(coins.size(), 3u);
  const std::string booked = coins[1].substr(coins[1].find("\"v\":") + 4);
  const int total = std::stoi(booked);
  EXPECT_GE(total, 10100);
  EXPECT_EQ((total - 10000) % 100, 0) << coins[1];
  EXPECT_EQ(
      Lines(run, {Text("coinCollectValue", "COLLECT " + std::to_string(total - 10000))}).size(), 1u)
      << "the caption said what it booked";
  EXPECT_EQ(Lines(run, {"\"key\":\"LEVEL\",\"v\":1"}).size(), 1u);
  const auto home = Lines(run, {SceneLoad(0)});
  ASSERT_EQ(home.size(), 2u) << "the start and the return";
  EXPECT_EQ(FrameOf(home[1]), FrameOf(coins[1]));
}

}  // namespace
