// AI teammates in whole battles: three join through the teammate advert, show on the fighter
// counter and the leaderboard under their names, and their bullets' kills score on their own
// rows; the built-in player asks for them.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "scenarios/Program.h"

namespace {

using scenario::FrameOf;
using scenario::Lines;
using scenario::Result;

std::string Text(const std::string& object, const std::string& value) {
  return "\"obj\":\"" + object + "\",\"v\":\"" + value + "\"";
}

// The value of a text event's "v".
std::string ValueOf(const std::string& line) {
  const std::string key = "\"v\":\"";
  const size_t from = line.find(key) + key.size();
  return line.substr(from, line.find('"', from) - from);
}

// The text events of one frame, in order.
std::vector<std::string> TextsAt(const Result& run, long long frame) {
  std::vector<std::string> out;
  for (const auto& line : Lines(run, {"\"ev\":\"text\""}))
    if (FrameOf(line) == frame) out.push_back(line);
  return out;
}

class TeammateScenario : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The advert plays for a few seconds before it pays; the shop is claimed after it.
    run_ = std::make_unique<Result>(scenario::RunHeadless(
        "prefs int FRISTPLAY 1\nads fill\nads earn\nwait 2\nclick addTeam\nwait 6\n"
        "click btnClaim\nwait 30\nquit\n",
        "--scene 1 --seed 3"));
  }
  static void TearDownTestSuite() { run_.reset(); }
  const Result& run() const { return *run_; }

  // The names the rows were registered under, after the player's.
  std::vector<std::string> TeammateNames() const {
    std::vector<std::string> names;
    for (const auto& line : Lines(run(), {"\"obj\":\"namePlayer\""}))
      if (FrameOf(line) == FrameOf(Lines(run(), {Text("playerCountText", "3")}).at(0)))
        names.push_back(ValueOf(line));
    return names;
  }

  static std::unique_ptr<Result> run_;
};

std::unique_ptr<Result> TeammateScenario::run_;

TEST_F(TeammateScenario, ThreeJoinThroughTheAdvertOnTheCounterAndTheBoard) {
  ASSERT_EQ(run().exitStatus, 0) << run().output;
  ASSERT_EQ(Lines(run(), {Text("playerCountText", "3")}).size(), 1u);
  const auto names = TeammateNames();
  ASSERT_EQ(names.size(), 3u);
  const std::regex shown("[A-Za-z0-9]+ #[1-9][0-9]{0,2}");
  for (const auto& name : names) EXPECT_TRUE(std::regex_match(name, shown)) << name;
}

TEST_F(TeammateScenario, TheirKillsScoreOnTheirOwnRowsAndNamesOnTheFeed) {
  ASSERT_EQ(run().exitStatus, 0) << run().output;
  const auto names = TeammateNames();
  const std::set<std::string> team(names.begin(), names.end());
  const auto feed = Lines(run(), {"\"obj\":\"textName\""});
  ASSERT_FALSE(feed.empty()) << "no monster fell";
  for (const auto& line : feed) EXPECT_TRUE(team.count(ValueOf(line))) << line;

  // The first kill re-ranks the board: the top row now shows the killer with one kill, and the
  // player's row shows no kill of its own.
  const auto texts = TextsAt(run(), FrameOf(feed[0]));
  ASSERT_GE(texts.size(), 2u);
  EXPECT_NE(texts[0].find(Text("namePlayer", ValueOf(feed[0]))), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find(Text("killCount", "1")), std::string::npos) << texts[1];
  // The monster book counts the human fighter's kills only.
  EXPECT_TRUE(Lines(run(), {"\"ev\":\"prefs\"", "KILLCOUNT_MONSTER"}).empty());
}

TEST(AutoplayScenario, AsksForTeammatesWhenTheAdvertIsOnOffer) {
  const Result run =
      scenario::RunHeadless("ads fill\nads earn\n", "--scene 1 --seed 4 --autoplay --seconds 20");
  ASSERT_EQ(run.exitStatus, 0) << run.output;
  EXPECT_EQ(Lines(run, {Text("playerCountText", "3")}).size(), 1u);
}

}  // namespace
