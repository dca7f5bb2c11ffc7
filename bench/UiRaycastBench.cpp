// Pointer routing cost: ray casting a press through a HUD-sized widget tree standing beside a
// battle-sized scene of 3D objects, and a whole tap through the EventSystem.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A battle: this many 3D objects (monsters, props, bullets) besides the widgets.
constexpr int kSceneObjects = 2000;

struct UiWorld {
  explicit UiWorld(int buttons) {
    input = &world.AddSystem(std::make_unique<engine::Input>());
    events = &world.AddSystem(std::make_unique<engine::EventSystem>());
    engine::SceneObject& arena = world.CreateObject("arena");
    for (int i = 0; i < kSceneObjects; ++i) world.CreateObject("prop", &arena);
    engine::SceneObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < buttons; ++i) {
      engine::SceneObject& b = world.CreateObject("btn", &canvas);
      auto& rect = b.AddComponent<engine::RectTransform>();
      rect.SetAnchors({0, 0}, {0, 0});
      rect.anchoredPosition = {100.0f + (i % 16) * 110.0f, 100.0f + (i / 16) * 60.0f};
      rect.sizeDelta = {100, 50};
      b.AddComponent<engine::Image>();
      b.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
      engine::SceneObject& label = world.CreateObject("label", &b);
      label.AddComponent<engine::RectTransform>().Stretch();
      label.AddComponent<engine::Text>().SetText("Play");
    }
  }
  engine::Engine world{1};
  engine::Input* input = nullptr;
  engine::EventSystem* events = nullptr;
  long long clicks = 0;
};

void BM_RaycastAll(benchmark::State& state) {
  UiWorld ui(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ui.events->RaycastAll({100, 100}));
  state.counters["widgets"] = static_cast<double>(state.range(0) * 2);
}
BENCHMARK(BM_RaycastAll)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Press in one frame, release in the next: two frames and a click.
void BM_TapThroughEventSystem(benchmark::State& state) {
  UiWorld ui(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ui.input->TouchDown(0, {100, 100});
    ui.world.Step(1.0f / 60.0f);
    ui.input->TouchUp(0, {100, 100});
    ui.world.Step(1.0f / 60.0f);
  }
  if (ui.clicks != static_cast<long long>(state.iterations())) state.SkipWithError("tap missed");
}
BENCHMARK(BM_TapThroughEventSystem)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
