// The battle scene at its peak: the whole frame with the largest wave (27 monsters) chasing a
// fighter who runs back and forth with an empty gun (target under 330 us on one core), the same
// with a crowd of 500 (target under 8 ms), the 27 with the fighter shooting into them (bullets in
// flight, impacts, hit reactions; target under 100 us), and spawning the largest wave from the pool
// (no object made).
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>

#include "BattleRun.h"
#include "content/battle/BattlePools.h"
#include "platform/core/SceneObject.h"

namespace {

using bench::BattleRun;

// Timed frames: 10 s of the fight at its peak. Fixed, so that every run times the same stretch
// of the fight instead of one that grows with the iterations the library picks.
constexpr int kPeakFrames = 600;

// Arg: monsters in the arena; the pool holds exactly that many, so a 500 crowd is not 501.
void BM_BattleFrame(benchmark::State& state) {
  const int monsters = static_cast<int>(state.range(0));
  BattleRun battle(monsters);
  battle.SpawnWave(monsters);
  battle.CloseIn();
  const glm::vec3 start = battle.fighter().transform().position();
  float travelled = 0.0f;
  glm::vec3 last = start;
  for (auto _ : state) {
    battle.Frame();
    state.PauseTiming();
    const glm::vec3 now = battle.fighter().transform().position();
    travelled += glm::distance(now, last);
    last = now;
    state.ResumeTiming();
  }
  state.counters["monsters"] = battle.ActiveMonsters();
  state.counters["chasing"] = battle.ChasingMonsters();
  state.counters["touching"] = battle.TouchingPairs();
  // The fighter's mean speed over the timed frames, world units a second.
  state.counters["fighterSpeed"] =
      travelled / (static_cast<float>(state.iterations()) * BattleRun::kFrame);
}
BENCHMARK(BM_BattleFrame)
    ->Arg(content::kLargestWave)
    ->Arg(500)
    ->Iterations(kPeakFrames)
    ->Unit(benchmark::kMicrosecond);

// The fighter turns to the nearest monster every frame and fires whenever one is under the
// cross-hair; the monsters never fall, so every timed frame has the whole crowd.
void BM_BattleFrameShooting(benchmark::State& state) {
  const int monsters = static_cast<int>(state.range(0));
  BattleRun battle(monsters);
  battle.SpawnWave(monsters);
  battle.Arm();
  battle.CloseIn();
  long long inFlight = 0;
  for (auto _ : state) {
    battle.Frame();
    state.PauseTiming();
    inFlight += battle.BulletsInFlight();
    state.ResumeTiming();
  }
  const double seconds = static_cast<double>(state.iterations()) * BattleRun::kFrame;
  state.counters["monsters"] = battle.ActiveMonsters();
  state.counters["bulletsInFlight"] =
      static_cast<double>(inFlight) / static_cast<double>(state.iterations());
  // Health taken per second: the rifle's 8 a hit at about five shots a second when all land.
  state.counters["damagePerSecond"] = static_cast<double>(battle.HealthLost()) / seconds;
}
BENCHMARK(BM_BattleFrameShooting)
    ->Arg(content::kLargestWave)
    ->Iterations(kPeakFrames)
    ->Unit(benchmark::kMicrosecond);

// Counted over the whole hierarchy with no frame in between, so an object made and destroyed
// during a spawn would still be seen.
void BM_BattleSpawnWave(benchmark::State& state) {
  BattleRun battle(content::kEnemyPoolSize);
  const int before = battle.CountObjects();
  int spawned = 0;
  for (auto _ : state) {
    spawned = battle.SpawnWave(content::kLargestWave);
    state.PauseTiming();
    battle.ReturnWave();
    state.ResumeTiming();
  }
  state.counters["spawned"] = spawned;
  state.counters["created"] = battle.CountObjects() - before;
}
BENCHMARK(BM_BattleSpawnWave)->Unit(benchmark::kMicrosecond);

}  // namespace
