/*
 * Checks the kill ranking by registering fighters, crediting kills by fighter id and reading the
 * column from top to bottom. InitPlayer appends a row with no rank yet; AddPoint credits a kill
 * and ranks the whole column again. Id 0 is the player, whose row exists from the start and whose
 * colours and background must follow it through every ranking. Most tests go through ExpectBoard,
 * which turns each row into a Shown with Read and compares it with the expected one.
 */
#include "records/Leaderboard.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "records/LeaderboardLine.h"
#include "records/RecordsTestScene.h"

namespace {

using recordstest::RecordsTestScene;

struct Shown {
  std::string rank;
  std::string name;
  std::string kills;
  bool playerMarks;  // the player's background and yellow name and count
};

// A row must carry either all of the player's marks or all of the others'. A yellow name on the
// other fighters' background, for example, is neither and fails here, instead of passing as an
// unmarked row. The check is an EXPECT because a fatal assertion cannot be used in a function that
// returns a value.
Shown Read(const LeaderboardLine& row) {
  const bool playerBg = row.bg->sprite == row.bgPlayer;
  const bool yellow = row.namePlayer->color == LeaderboardLine::kPlayerColour &&
                      row.killCount->color == LeaderboardLine::kPlayerColour;
  const bool white = row.namePlayer->color == LeaderboardLine::kOtherColour &&
                     row.killCount->color == LeaderboardLine::kOtherColour &&
                     row.bg->sprite == row.bgOtherPlayer;
  EXPECT_TRUE((playerBg && yellow) || white) << "marks mixed on " << row.namePlayer->text();
  return {row.rank->text(), row.namePlayer->text(), row.killCount->text(), playerBg && yellow};
}

void ExpectBoard(const RecordsTestScene& s, const std::vector<Shown>& expected) {
  // The size check guards the indexing below. Being fatal it leaves only this function; the
  // calling test goes on.
  ASSERT_EQ(s.board().leaderBoardPlayerInfos.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const Shown shown = Read(s.row(i));
    EXPECT_EQ(shown.rank, expected[i].rank);
    EXPECT_EQ(shown.name, expected[i].name);
    EXPECT_EQ(shown.kills, expected[i].kills);
    EXPECT_EQ(shown.playerMarks, expected[i].playerMarks);
  }
}

TEST(Leaderboard, OpensWithTheUnrankedPlayerRowAlone) {
  RecordsTestScene s;
  ExpectBoard(s, {{"0", "You", "0", true}});
  EXPECT_EQ(s.board().killPlayerValue, 0);
  EXPECT_EQ(s.row(0).gameObject().parent(), s.board().pos.get());
}

TEST(Leaderboard, PlayerKillCountsTowardTheTotalAndRanksTheRow) {
  RecordsTestScene s;
  s.board().AddPoint(0);
  ExpectBoard(s, {{"1", "You", "1", true}});
  EXPECT_EQ(s.board().killPlayerValue, 1);
}

// Fighters join in order; each case credits kills and reads the column top to bottom.
struct RankingCase {
  // Printed with a failure through SCOPED_TRACE; the test's own name is built from the case index.
  const char* what;
  std::vector<int> kills;  // fighter ids credited, in order
  std::vector<Shown> board;
};

class LeaderboardRanking : public ::testing::TestWithParam<RankingCase> {};

// The column starts as You, Viper, Ripper, all at 0, and is ranked after each kill. In the first
// case the player leads with 2, Viper draws level at 2 but stays below, and only its third kill
// lifts it to the top.
TEST_P(LeaderboardRanking, RowsTakeTheValuesSortedByKills) {
  SCOPED_TRACE(GetParam().what);
  RecordsTestScene s;
  s.board().InitPlayer(5, "Viper #417");
  s.board().InitPlayer(6, "Ripper #3");
  for (int id : GetParam().kills) s.board().AddPoint(id);
  ExpectBoard(s, GetParam().board);
  int playerKills = 0;
  for (int id : GetParam().kills) playerKills += id == 0;
  EXPECT_EQ(s.board().killPlayerValue, playerKills);
}

// The last case shows that ties depend on the previous order, not on joining order. Crediting 6
// gives Ripper 1, You 0, Viper 0; crediting 5 then makes Viper 1, which passes You but stays below
// Ripper, although Viper joined first.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderboardRanking,
    ::testing::Values(
        RankingCase{"the player 2, an AI fighter 3: the player's marks move to the second row",
                    {0, 0, 5, 5, 5},
                    {{"1", "Viper #417", "3", false},
                     {"2", "You", "2", true},
                     {"3", "Ripper #3", "0", false}}},
        RankingCase{"the player catches up and passes: the marks move back up",
                    {5, 5, 0, 0, 0, 6},
                    {{"1", "You", "3", true},
                     {"2", "Viper #417", "2", false},
                     {"3", "Ripper #3", "1", false}}},
        RankingCase{"a kill for an id without a row only re-ranks",
                    {7},
                    {{"1", "You", "0", true},
                     {"2", "Viper #417", "0", false},
                     {"3", "Ripper #3", "0", false}}},
        RankingCase{"equal counts keep the order the column showed them in",
                    {6, 5},
                    {{"1", "Ripper #3", "1", false},
                     {"2", "Viper #417", "1", false},
                     {"3", "You", "0", true}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Leaderboard, NewRowShowsRankZeroUntilTheNextRanking) {
  RecordsTestScene s;
  s.board().AddPoint(0);
  s.board().InitPlayer(3, "Phoenix #12");
  // Joining does not rank the column: the player keeps rank 1 from the earlier kill, and the new
  // row waits at the bottom with 0.
  ExpectBoard(s, {{"1", "You", "1", true}, {"0", "Phoenix #12", "0", false}});
}

TEST(Leaderboard, RowsStackDownTheColumnAndStayWhenTheirFighterIsGone) {
  RecordsTestScene s;
  s.board().InitPlayer(1, "Spectre #9");
  s.board().InitPlayer(2, "Revenant #8");
  s.Step();
  // Starts above any screen position so that the first row passes; y grows upward, so each later
  // row needs a smaller top.
  float lastTop = 1e9f;
  for (size_t i = 0; i < 3; ++i) {
    const engine::Rect rect =
        s.row(i).gameObject().GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_LT(rect.max().y, lastTop) << "row " << i << " sits below the one before";
    lastTop = rect.max().y;
  }
  s.board().AddPoint(2);
  s.Step(10);
  EXPECT_EQ(s.board().leaderBoardPlayerInfos.size(), 3u);
}

// A long run registers a fighter with every teammate that joins; the board stays bounded and
// the newest always shows.
TEST(Leaderboard, FullBoardGivesTheLastRowToTheNewcomerAndKeepsThePlayers) {
  RecordsTestScene s;
  // The player's own row plus ids 1 to kMostRows - 1 fill the board exactly, so both newcomers
  // below have to replace a row.
  for (int id = 1; id < static_cast<int>(Leaderboard::kMostRows); ++id)
    s.board().InitPlayer(id, "Ghoul #" + std::to_string(id));
  s.board().AddPoint(0);  // ranked first, so the last row is another fighter's
  s.board().AddPoint(1);
  s.board().InitPlayer(99, "Wraith #99");
  s.board().InitPlayer(100, "Wraith #100");
  ASSERT_EQ(s.board().leaderBoardPlayerInfos.size(), Leaderboard::kMostRows);
  const LeaderboardLine& last = s.row(Leaderboard::kMostRows - 1);
  EXPECT_EQ(last.namePlayerVal, "Wraith #100");
  EXPECT_EQ(last.killCountVal, 0);
  // An id without a row gives an empty name, which shows that 99 was dropped and not moved
  // elsewhere.
  EXPECT_EQ(s.board().NameOf(99), "") << "the newcomer before took the same last row";
  // Ranks the column once more, so the names below must be found by id wherever the rows now
  // stand.
  s.board().AddPoint(100);
  EXPECT_EQ(s.board().NameOf(0), "You");
  EXPECT_EQ(s.board().NameOf(1), "Ghoul #1");
}

}  // namespace
