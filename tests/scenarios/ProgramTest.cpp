// The program's command line and script handling, run as a player or CI would run it.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenarios/Program.h"

namespace {

// The first line is a valid command, so the 2 in the message shows that script lines count from 1.
TEST(Program, BadScriptLineStopsBeforeTheFirstFrameWithItsLineNumber) {
  auto r = scenario::RunHeadless("wait 1\nfrobnicate\n", "");
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.output.find("script:2: unknown command 'frobnicate'"), std::string::npos) << r.output;
}

struct BadOption {
  const char* args;
  const char* named;  // the option the message must name
};

class ProgramBadOption : public ::testing::TestWithParam<BadOption> {};

// The output holds stderr as well, so the message may come from either stream.
TEST_P(ProgramBadOption, ExitsWithStatusTwoNamingTheOption) {
  auto r = scenario::RunHeadless("", GetParam().args);
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.output.find(GetParam().named), std::string::npos) << r.output;
}

// The bad sizes differ in kind: no height, a zero width, a third part, and a width of 99999999999,
// far above the 2147483647 a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(Options, ProgramBadOption,
                         ::testing::Values(BadOption{"--frames many", "--frames"},
                                           BadOption{"--windowed 1280", "--windowed"},
                                           BadOption{"--windowed 0x720", "--windowed"},
                                           BadOption{"--windowed 1280x720x3", "--windowed"},
                                           BadOption{"--windowed 99999999999x720", "--windowed"},
                                           // NaN is not negative, and never reached either.
                                           BadOption{"--seconds nan",
                                                     "--seconds: expected a finite"},
                                           // A screenshot needs a window.
                                           BadOption{"--screenshot shot.png", "--screenshot"}));

TEST(Program, NormalRunExitsZeroAndTracesTheSeedAndTheScene) {
  auto r = scenario::RunHeadless("wait 0.5\n", "--seed 77");
  EXPECT_EQ(r.exitStatus, 0) << r.output;
  ASSERT_FALSE(r.trace.empty());
  // The whole line is compared, so the key order and the three decimals of the time are part of
  // what this test fixes.
  EXPECT_EQ(r.trace[0], "{\"f\":0,\"t\":0.000,\"ev\":\"log\",\"line\":\"seed 77\"}");
  EXPECT_EQ(scenario::Lines(r, {"\"ev\":\"scene\"", "\"index\":0"}).size(), 1u);
  // A fresh data folder is a first launch: the home screen goes on to the battle at once.
  const auto battle = scenario::Lines(r, {"\"ev\":\"scene\"", "\"index\":1"});
  // ASSERT ends the test here on a wrong count, since battle[0] below would read past the end of
  // an empty vector.
  ASSERT_EQ(battle.size(), 1u);
  EXPECT_EQ(scenario::FrameOf(battle[0]), 1);
}

TEST(Program, UnknownSceneIsRefused) {
  // 9 is a well-formed number, so it is the scene's range that is refused, not its spelling.
  auto r = scenario::RunHeadless("", "--scene 9 --frames 1");
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.output.find("--scene 9"), std::string::npos) << r.output;
}

}  // namespace

namespace {

TEST(Program, ScriptPrefsAreStoredBeforeTheFirstFrameAndSurviveTheRun) {
  const std::string data = scenario::TempDir();
  // Passing the folder in lets the test look for the settings file after the run.
  auto first = scenario::RunHeadless("prefs int COIN 5\nprefs float BGM 1\nframes 1\n", "", data);
  EXPECT_EQ(first.exitStatus, 0) << first.output;
  EXPECT_EQ(scenario::Lines(first, {"\"ev\":\"prefs\"", "\"key\":\"COIN\"", "\"v\":5"}).size(), 1u);
  // at(0) throws when no BGM line was traced, and gtest reports that as a failure.
  EXPECT_EQ(scenario::FrameOf(scenario::Lines(first, {"\"key\":\"BGM\""}).at(0)), 0);
  EXPECT_TRUE(std::filesystem::exists(data + "/settings.db"));
}

}  // namespace
