// The battle scene at its peak: the whole frame with the largest wave (27 monsters) chasing a
// fighter who runs back and forth (target under 330 us on one core), the same with a crowd of
// 500 (target under 8 ms), and spawning the largest wave from the pool (no object made).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "content/BattleScene.h"
#include "content/Content.h"
#include "match/LevelManager.h"
#include "match/ObjectPooler.h"
#include "match/TargetManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"

namespace {

using engine::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
// The fighter turns round this often (frames): 2 seconds, six units each way at its speed.
constexpr int kTurnFrames = 120;
// Frames before timing: the pack crosses the arena and closes round the fighter.
constexpr int kCloseInFrames = 300;

// A battle scene loaded into a headless engine, with the fighter kept alive so the crowd stays
// on it.
class Battle {
 public:
  explicit Battle(int enemyPool) : world(1) {
    engine::Log::SetEcho(false);
    content::InstallServices(world, content::Platform::Headless);
    content::BattleSceneOptions options;
    options.pools.enemy = enemyPool;
    world.RegisterScene(content::kBattleSceneIndex,
                        [options](engine::Scene& s) { content::BuildBattleScene(s, options); });
    world.LoadSceneNow(content::kBattleSceneIndex);
    world.Step(kFrame);
    input = world.GetSystem<engine::Input>();
    PlayerController::ins->isImmotal = true;
    PlayerController::ins->isMoveByKey = true;
  }

  // A normal wave of 3 x spawnValue monsters, through the wave director.
  void SpawnWave(int spawnValue) {
    LevelManager::ins->enemySpawnValue = spawnValue;
    LevelManager::ins->InitMonster();
  }

  // Every monster back in its pool.
  void ReturnWave() {
    std::vector<SceneObject*> out;
    for (const auto& m : TargetManager::ins->monster->children())
      if (m->activeSelf()) out.push_back(m.get());
    for (SceneObject* m : out) ObjectPooler::ins->EnQueueObject("ENEMY", *m);
  }

  // One frame, the fighter running forward or back.
  void Frame() {
    if (frame_ % kTurnFrames == 0) {
      const bool forward = (frame_ / kTurnFrames) % 2 == 0;
      input->ReleaseKey(forward ? engine::KeyCode::S : engine::KeyCode::W);
      input->PressKey(forward ? engine::KeyCode::W : engine::KeyCode::S);
    }
    ++frame_;
    world.Step(kFrame);
  }

  int ActiveMonsters() const {
    int n = 0;
    for (const auto& m : TargetManager::ins->monster->children()) n += m->activeSelf();
    return n;
  }

  engine::Engine world;
  engine::Input* input = nullptr;

 private:
  long long frame_ = 0;
};

int CountObjects(const SceneObject& o) {
  int n = 1;
  for (const auto& c : o.children()) n += CountObjects(*c);
  return n;
}

int CountObjects(const engine::Engine& world) {
  int n = 0;
  for (const SceneObject* root : world.Roots()) n += CountObjects(*root);
  return n;
}

// Arg: enemySpawnValue; 9 is the largest wave, 27 monsters; 167 is a crowd of 501.
void BM_BattleFrame(benchmark::State& state) {
  const int spawnValue = static_cast<int>(state.range(0));
  Battle battle(3 * spawnValue);
  battle.SpawnWave(spawnValue);
  for (int i = 0; i < kCloseInFrames; ++i) battle.Frame();
  for (auto _ : state) battle.Frame();
  state.counters["monsters"] = battle.ActiveMonsters();
}
BENCHMARK(BM_BattleFrame)->Arg(9)->Arg(167)->Unit(benchmark::kMicrosecond);

void BM_BattleSpawnWave(benchmark::State& state) {
  Battle battle(content::kEnemyPoolSize);
  const int before = CountObjects(battle.world);
  for (auto _ : state) {
    battle.SpawnWave(9);
    state.PauseTiming();
    battle.ReturnWave();
    state.ResumeTiming();
  }
  state.counters["created"] = CountObjects(battle.world) - before;
}
BENCHMARK(BM_BattleSpawnWave)->Unit(benchmark::kMicrosecond);

}  // namespace
