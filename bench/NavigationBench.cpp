// Navigation on a battle arena: the crowd chasing moving fighters (27, 100 and 500 agents; the
// target is a few milliseconds a frame for 500), and building the arena's walkable surface
// when the scene loads (target: well under 50 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshSource;
using engine::Scene;
using engine::SceneObject;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFighters = 3;
// The monster's own stopping distance and run speed.
constexpr float kAttackDistance = 1.5f;
constexpr float kRunSpeed = 2.0f;

void AddBox(Scene& s, glm::vec3 position, glm::vec3 size, bool walkable) {
  SceneObject& o = s.Create(walkable ? "Floor" : "Wall");
  o.transform().SetPosition(position);
  o.AddComponent<NavMeshSource>().AddBox({0, 0, 0}, size).walkable = walkable;
}

// A 44 x 44 floor, walls round a 40 x 40 inside, and six obstacles.
void BuildArena(Scene& s) {
  AddBox(s, {0, -0.5f, 0}, {44, 1, 44}, true);
  AddBox(s, {0, 1.5f, 20.5f}, {42, 3, 1}, false);
  AddBox(s, {0, 1.5f, -20.5f}, {42, 3, 1}, false);
  AddBox(s, {20.5f, 1.5f, 0}, {1, 3, 42}, false);
  AddBox(s, {-20.5f, 1.5f, 0}, {1, 3, 42}, false);
  const glm::vec3 obstacles[] = {{-10, 1, -10}, {10, 1, -10}, {-10, 1, 10},
                                 {10, 1, 10},   {0, 1, -14},  {0, 1, 14}};
  for (const glm::vec3& p : obstacles) AddBox(s, p, {3, 2, 3}, false);
}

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
    BuildArena(s);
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
BENCHMARK(BM_CrowdChase)->Arg(27)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_BuildBattleArena(benchmark::State& state) {
  engine::Log::SetEcho(false);
  engine::Engine world(1);
  auto& nav = world.AddSystem(std::make_unique<engine::NavigationWorld>());
  world.RegisterScene(1, BuildArena);
  world.LoadSceneNow(1);
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
  state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_BuildBattleArena)->Unit(benchmark::kMillisecond);

}  // namespace
