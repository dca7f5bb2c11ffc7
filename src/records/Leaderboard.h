#pragma once
// The battle's kill leaderboard: one row per registered fighter, re-ranked by kills whenever a
// kill is credited, and the human fighter's own kill total that the results turn into coins.
// Rows are only ever added, up to kMostRows. Scene singleton.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

class LeaderboardLine;

class Leaderboard : public engine::Behaviour {
 public:
  static constexpr const char* kPlayerName = "You";
  // Rows: more than the column shows and than teammates fight at once. A long run registers a
  // fighter with every teammate that joins; past this a newcomer takes over the last row, whose
  // fighter drops off the board, so the board's memory and each re-rank stay bounded.
  static constexpr size_t kMostRows = 16;

  static engine::Ref<Leaderboard> ins;

  std::vector<engine::Ref<LeaderboardLine>> leaderBoardPlayerInfos;  // in creation order
  engine::Prefab prebfabsLine;                                       // carries a LeaderboardLine
  engine::Ref<engine::SceneObject> pos;                              // the column
  int killPlayerValue = 0;                                           // kills credited to id 0

  // A new row at the end of the column, or on a full board the last row that is not the human
  // fighter's; it shows rank 0 and no kills until the next ranking.
  void InitPlayer(int id, const std::string& name);
  // Gives a joining AI fighter the next id (1, 2, ...; 0 is the human fighter) and its row.
  int RegisterFighter(const std::string& name);
  // One kill to fighter `id` (to no row when none has it), then a re-rank.
  void AddPoint(int id);
  // A monster fell to fighter `id`: its point, and its name on the kill feed.
  void CreditKill(int id);
  // The name a fighter was registered under; empty for an id without a row.
  std::string NameOf(int id) const;
  // Rows take the values sorted by kills, highest first, and ranks 1 to n down the column.
  void UpdateRank();

 protected:
  void Awake() override;

 private:
  LeaderboardLine* LastOtherRow() const;

  int nextFighterId_ = 1;
};
