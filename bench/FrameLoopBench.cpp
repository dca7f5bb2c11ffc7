// The engine's frame loop with many active behaviours (target: 1,000 under 50 µs a frame).
#include <benchmark/benchmark.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

class Spinner : public engine::Behaviour {
 protected:
  void Update() override { transform().Rotate({0, 1, 0}, 90.0f * engine::Time::deltaTime()); }
  void FixedUpdate() override { ++steps_; }
  void LateUpdate() override { benchmark::DoNotOptimize(transform().localRotation()); }

 private:
  int steps_ = 0;
};

// Does nothing in each phase: the engine's own cost per behaviour.
class Idle : public engine::Behaviour {
 protected:
  void Update() override {}
  void FixedUpdate() override {}
  void LateUpdate() override {}
};

template <class B>
void BM_FrameLoop(benchmark::State& state) {
  engine::Engine world(1);
  world.RegisterScene(0, [&](engine::Scene& scene) {
    auto& root = scene.Create("root");
    for (int i = 0; i < state.range(0); ++i) root.CreateChild("b").AddComponent<B>();
  });
  world.LoadSceneNow(0);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["behaviours"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameLoop<Spinner>)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLoop<Idle>)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
