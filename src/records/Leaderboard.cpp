/*
 * Keeps a column of rows whose positions are fixed while the fighters' values move between them.
 * Registering a fighter hands out an id and fills a row; crediting a kill finds the row by id,
 * raises its count and has UpdateRank redistribute the values. A row therefore stands for a place,
 * and a fighter must be looked up by id each time, not remembered by row.
 */
#include "records/Leaderboard.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "records/KillStatus.h"
#include "records/LeaderboardLine.h"

engine::Ref<Leaderboard> Leaderboard::ins;

namespace {

struct RowValues {
  int id;
  std::string name;
  int kills;
};

}  // namespace

void Leaderboard::Awake() {
  ins = this;
  leaderBoardPlayerInfos.clear();
  InitPlayer(LeaderboardLine::kPlayerId, kPlayerName);
}

void Leaderboard::InitPlayer(int id, const std::string& name) {
  if (leaderBoardPlayerInfos.size() >= kMostRows) {
    // The newcomer starts from zero in the reused row. If no row but the human fighter's is left,
    // the code falls through and creates one.
    if (LeaderboardLine* row = LastOtherRow()) {
      row->id = id;
      row->namePlayerVal = name;
      row->killCountVal = 0;
      row->rankVal = 0;
      row->UpdateDisplay();
      return;
    }
  }
  if (!prebfabsLine || !pos) {
    engine::Log::Line("the leaderboard has no row template or column; " + name + " gets no row");
    return;
  }
  engine::SceneObject& row = engine::Instantiate(prebfabsLine, pos->transform());
  auto* line = row.GetComponent<LeaderboardLine>();
  if (!line) {
    engine::Log::Line("the leaderboard's row template " + prebfabsLine.name() +
                      " has no LeaderboardLine");
    engine::Destroy(row);
    return;
  }
  line->id = id;
  line->namePlayerVal = name;
  line->UpdateDisplay();
  leaderBoardPlayerInfos.push_back(line);
}

LeaderboardLine* Leaderboard::LastOtherRow() const {
  for (auto line = leaderBoardPlayerInfos.rbegin(); line != leaderBoardPlayerInfos.rend(); ++line)
    if (*line && (*line)->id != LeaderboardLine::kPlayerId) return line->get();
  return nullptr;
}

int Leaderboard::RegisterFighter(const std::string& name) {
  // The id is used up even when no row could be made; kills credited to it then change no row.
  const int id = nextFighterId_++;
  InitPlayer(id, name);
  return id;
}

void Leaderboard::AddPoint(int id) {
  if (id == LeaderboardLine::kPlayerId) ++killPlayerValue;
  for (const auto& line : leaderBoardPlayerInfos) {
    if (!line || line->id != id) continue;
    ++line->killCountVal;
    break;
  }
  UpdateRank();
}

void Leaderboard::CreditKill(int id) {
  AddPoint(id);
  // The ranking has just moved values between rows, but the id travels with the name, so the
  // lookup still finds the right fighter.
  if (KillStatus::ins) KillStatus::ins->ActiveLine(NameOf(id));
}

std::string Leaderboard::NameOf(int id) const {
  for (const auto& line : leaderBoardPlayerInfos)
    if (line && line->id == id) return line->namePlayerVal;
  return {};
}

void Leaderboard::UpdateRank() {
  std::vector<LeaderboardLine*> rows;
  // Destroyed rows are left out, so the ranks have no gaps.
  for (const auto& line : leaderBoardPlayerInfos)
    if (line) rows.push_back(line.get());
  // A copy is needed because the rows are overwritten in place. Kills of 2, 5, 4 down the column
  // become 5, 4, 2 with ranks 1, 2, 3.
  std::vector<RowValues> snapshot;
  snapshot.reserve(rows.size());
  for (const LeaderboardLine* row : rows)
    snapshot.push_back({row->id, row->namePlayerVal, row->killCountVal});
  // Stable, so equal counts keep the order of the column: a tie never swaps rows back and forth.
  std::stable_sort(snapshot.begin(), snapshot.end(),
                   [](const RowValues& a, const RowValues& b) { return a.kills > b.kills; });
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->id = snapshot[i].id;
    rows[i]->namePlayerVal = snapshot[i].name;
    rows[i]->killCountVal = snapshot[i].kills;
    rows[i]->rankVal = static_cast<int>(i) + 1;
    rows[i]->UpdateDisplay();
  }
}
