// Navigation on the battle's arena: the crowd chasing moving fighters (27, 100 and 500 agents;
// the target is a few milliseconds a frame for 500), and building the arena's walkable surface
// when the scene loads (target: well under 50 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/battle/BattleArena.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using engine::NavMeshAgent;
using engine::Scene;
using engine::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFighters = 3;
// The monster's own stopping distance and run speed.
constexpr float kAttackDistance = 1.5f;
constexpr float kRunSpeed = 2.0f;

// A fighter running rings round the arena's middle.
class Runner : public engine::Behaviour {
 public:
  explicit Runner(float phase) : phase_(phase) {}

 protected:
  void Update() override {
    const float a = phase_ + 0.3f * engine::Time::time();
    transform().SetPosition({6.0f * std::cos(a), 0.0f, 6.0f * std::sin(a)});
  }

 private:
  float phase_;
};

// The monster's chase: resume and head for the target while far, stop when close.
class Chaser : public engine::Behaviour {
 public:
  engine::Ref<SceneObject> target;

 protected:
  void Awake() override {
    agent_ = GetComponent<NavMeshAgent>();
    agent_->speed = kRunSpeed;
  }
  void Update() override {
    const glm::vec3 goal = target->transform().position();
    if (glm::distance(transform().position(), goal) > kAttackDistance) {
      agent_->isStopped = false;
      agent_->SetDestination(goal);
    } else {
      agent_->isStopped = true;
    }
  }

 private:
  NavMeshAgent* agent_ = nullptr;
};

void BM_CrowdChase(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const int count = static_cast<int>(state.range(0));
  engine::Engine world(1);
  world.AddSystem(std::make_unique<engine::NavigationWorld>());
  world.RegisterScene(1, [count](Scene& s) {
    content::BuildBattleArena(s);
    std::vector<SceneObject*> fighters;
    for (int i = 0; i < kFighters; ++i) {
      SceneObject& f = s.Create("fighter");
      f.AddComponent<Runner>(2.0944f * i);
      fighters.push_back(&f);
    }
    // Monsters spawn in a band along the arena's edge.
    for (int i = 0; i < count; ++i) {
      SceneObject& m = s.Create("monster");
      const float a = 6.2832f * i / count;
      const float r = 12.0f + 2.0f * static_cast<float>(i % 4);
      m.transform().SetPosition({r * std::cos(a), 0.0f, r * std::sin(a)});
      m.AddComponent<NavMeshAgent>();
      m.AddComponent<Chaser>().target = fighters[i % kFighters];
    }
  });
  world.LoadSceneNow(1);
  const int placed = world.GetSystem<engine::NavigationWorld>()->agentCount();
  // Let the pack close in before timing, as in a wave under way.
  for (int i = 0; i < 120; ++i) world.Step(kFrame);
  for (auto _ : state) world.Step(kFrame);
  state.counters["agents"] = placed;
}
// A fixed 10 s of the chase, so every run times the same stretch of it.
BENCHMARK(BM_CrowdChase)
    ->Arg(27)
    ->Arg(100)
    ->Arg(500)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

void BM_BuildBattleArena(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine world(1);
  auto& nav = world.AddSystem(std::make_unique<engine::NavigationWorld>());
  world.RegisterScene(1, [](Scene& s) { content::BuildBattleArena(s); });
  world.LoadSceneNow(1);
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BuildBattleArena)->Unit(benchmark::kMillisecond);

}  // namespace
