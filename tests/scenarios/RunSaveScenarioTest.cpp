// A run that outlives the program, and a map bought with coins, by the real program: killed with
// SIGKILL at the shop of wave 5, started again and continued from the home screen, the shop of
// wave 5 shows with the same health and weapon; a map bought in the map shop is the arena the
// battle is built on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "scenarios/Program.h"

namespace {

using namespace std::chrono_literals;
using scenario::Lines;
using scenario::Result;

constexpr auto kGiveUp = 120s;  // the four waves take a few seconds even under the sanitizers

std::string Text(const std::string& object, const std::string& value) {
  return "\"obj\":\"" + object + "\",\"v\":\"" + value + "\"";
}

// What the sqlite3 shell prints for a query on the settings file.
std::string Query(const std::string& data, const std::string& sql) {
  const std::string command = "sqlite3 '" + data + "/settings.db' \"" + sql + "\" 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string SavedField(const std::string& data, const std::string& field) {
  return Query(data, "SELECT value FROM saved_run WHERE field = '" + field + "'");
}

// From the home screen into the battle, four waves won with the developer key, then the shop of
// wave 5 waits for a player who never comes.
std::string FourWavesThenWait() {
  std::string script = "prefs int FRISTPLAY 3\nads nofill\nwait 0.5\nclick sellectBtn\nwait 1.5\n";
  for (int wave = 1; wave <= 4; ++wave) script += "click btnClaim\nwait 4.5\nkey F5\nwait 4\n";
  return script + "wait 100000\n";
}

TEST(RunSaveScenario, KilledAtTheShopOfWaveFiveAndContinuedShowsThatShopWithTheSameFighter) {
  const std::string dir = scenario::TempDir();
  const std::string data = dir + "/data";
  const std::string scriptPath = dir + "/play.txt";
  std::ofstream(scriptPath) << FourWavesThenWait();
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    execl(HORDE_ARENA_EXE, HORDE_ARENA_EXE, "--headless", "--seed", "11", "--data-dir",
          data.c_str(), "--script", scriptPath.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const auto start = std::chrono::steady_clock::now();
  while (SavedField(data, "wave") != "5" && std::chrono::steady_clock::now() - start < kGiveUp)
    std::this_thread::sleep_for(100ms);
  kill(game, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the program ended by itself";
  ASSERT_EQ(SavedField(data, "wave"), "5") << "the shop of wave 5 was never saved";
  const std::string health = SavedField(data, "health");
  const std::string weapon = SavedField(data, "weapon");

  const Result again = scenario::RunHeadless("wait 0.5\nclick continueBtn\nwait 2\n", "", data);
  ASSERT_EQ(again.exitStatus, 0) << again.output;
  EXPECT_EQ(Lines(again, {Text("continueBtnText", "Continue wave 5")}).size(), 1u);
  EXPECT_EQ(Lines(again, {"\"ev\":\"scene\",\"index\":1"}).size(), 1u);
  EXPECT_EQ(
      Lines(again, {"continuing the saved run at wave 5: health " + health + ", weapon " + weapon})
          .size(),
      1u);
  EXPECT_FALSE(Lines(again, {Text("waveText", "关卡5")}).empty()) << "not the shop of wave 5";
  EXPECT_FALSE(Lines(again, {Text("heathPlayer", health)}).empty());
}

TEST(RunSaveScenario, DamagedSaveIsDiscardedWithALogLineAndNoContinueIsOffered) {
  const std::string data = scenario::TempDir() + "/data";
  ASSERT_EQ(scenario::RunHeadless("prefs int FRISTPLAY 3\nwait 0.2\n", "", data).exitStatus, 0);
  Query(data,
        "CREATE TABLE saved_run(field TEXT PRIMARY KEY, value); "
        "INSERT INTO saved_run VALUES('version', 1), ('wave', 'five');");
  const Result run = scenario::RunHeadless("wait 0.5\n", "", data);
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(
      Lines(run, {"\"ev\":\"log\"", "saved run discarded: its wave is missing or out of range"})
          .size(),
      1u);
  EXPECT_TRUE(Lines(run, {Text("continueBtnText", "Continue")}).empty());
  EXPECT_EQ(Query(data, "SELECT count(*) FROM sqlite_schema WHERE name = 'saved_run'"), "0");
}

TEST(MapShopScenario, BoughtMapIsTheArenaTheBattleStartsOn) {
  const Result run = scenario::RunHeadless(
      "prefs int FRISTPLAY 3\nprefs int COIN 20000\nwait 0.5\nclick changeMap\nclick btnNext\n"
      "click btnNext\nclick btnNext\nclick buyMapBtn\nclick sellectBtn\nclick sellectBtn\nwait 1\n",
      "--seed 2");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(Lines(run, {"map 3 bought for 15000 coins"}).size(), 1u);
  EXPECT_EQ(Lines(run, {"\"key\":\"COIN\",\"v\":15000"}).size(), 1u) << "20000 + 10000 - 15000";
  EXPECT_EQ(Lines(run, {"\"key\":\"MAPUNLOCK3\",\"v\":1"}).size(), 1u);
  EXPECT_EQ(Lines(run, {"\"ev\":\"scene\",\"index\":1"}).size(), 1u);
  EXPECT_EQ(Lines(run, {"battle on map 3 with 8 obstacles"}).size(), 1u);
}

}  // namespace
