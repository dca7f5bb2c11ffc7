#pragma once
// The battle workload of the battle_workload program: the real battle scene with the human
// fighter standing still, ten AI teammates made by the wave director and a constant crowd of
// monsters that chase and strike. Strikes are counted and then undone, so nobody dies; a
// monster that dies goes back to its pool and is sent in again at once from a spawn point.

#include <map>
#include <set>

#include "BattleRun.h"

namespace engine {
class SceneObject;
}

namespace bench {

struct WorkloadCounters {
  long long shots = 0;     // bullets taken from the pools
  long long hits = 0;      // bullets that ended on a monster or a wall before their time
  long long kills = 0;     // monsters whose health ran out
  long long respawns = 0;  // monsters sent in again
  long long strikes = 0;   // monster blows on fighters, undone
  int chasing = 0;         // monsters with a live fighter to go for
  int running = 0;         // ...farther than their reach
  int teammates = 0;       // AI fighters alive
};

class BattleWorkload {
 public:
  static constexpr int kTeammates = 10;
  static constexpr int kRespawnHealth = 50;
  static constexpr int kStrikeDamage = 10;  // a normal monster's blow

  explicit BattleWorkload(int monsters);

  // One whole engine frame of 1/60 s: only this is timed.
  void Step();
  // The bookkeeping between two frames: counting, undoing strikes, sending the dead back in.
  void AfterStep();

  WorkloadCounters counters() const;
  int monsters() const { return monsters_; }

 private:
  void SendIn();
  void CountShots();
  void UndoStrikes();

  BattleRun run_;
  int monsters_;
  WorkloadCounters counters_;
  std::map<const engine::SceneObject*, float> flying_;  // bullet -> flight time left
  std::set<const engine::SceneObject*> dead_;           // monsters already counted dead
};

}  // namespace bench
