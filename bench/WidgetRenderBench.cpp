// Drawing widgets alone at 1280 x 720 through SDL's offscreen driver: a screenful of small
// panels stretched whole against the same panels in nine slices, so the cost of slicing shows
// beside the plain quads every other widget draws with.
#include <benchmark/benchmark.h>

#include "OffscreenScreen.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr int kWarmUpFrames = 3;  // the first frame uploads the sprite
// Canvas units: 16 x 12 panels of 80 x 60 pixels cover the reference screen's middle.
constexpr glm::ivec2 kPanels{16, 12};
constexpr glm::vec2 kPanelSize{100.0f, 70.0f};
constexpr glm::vec2 kPanelStep{115.0f, 85.0f};
constexpr int kSpritePixels = 64;
constexpr float kBorderPixels = 12.0f;

// One frame of widgets, drawn and waited for.
void DrawFrame(bench::OffscreenScreen& screen) {
  screen.renderer->Draw(screen.size());
  screen.Present();
}

void AddPanels(engine::Engine& world, bool sliced) {
  world.AddSystem(std::make_unique<engine::Input>()).SetScreenSize(kScreen);
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  const std::vector<std::uint8_t> rgba(kSpritePixels * kSpritePixels * 4, 255);
  const engine::Sprite sprite =
      sliced ? engine::Sprite("panel", kSpritePixels, kSpritePixels, rgba, glm::vec4(kBorderPixels))
             : engine::Sprite("panel", kSpritePixels, kSpritePixels, rgba);
  for (int row = 0; row < kPanels.y; ++row)
    for (int column = 0; column < kPanels.x; ++column) {
      engine::SceneObject& o = world.CreateObject("panel", &canvas);
      auto& rect = engine::RectTransform::Require(o);
      rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
      rect.pivot = glm::vec2(0.0f);
      rect.anchoredPosition = glm::vec2(40.0f, 30.0f) + glm::vec2(column, row) * kPanelStep;
      rect.sizeDelta = kPanelSize;
      auto& image = o.AddComponent<engine::Image>();
      image.sprite = sprite;
      image.color = {0.2f, 0.4f, 0.8f, 0.9f};
    }
}

void BM_DrawPanels(benchmark::State& state) {
  engine::Engine world{1};
  AddPanels(world, state.range(0) != 0);
  bench::OffscreenScreen screen(kScreen);
  if (!screen.ok()) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) DrawFrame(screen);
  for (auto _ : state) DrawFrame(screen);
  state.counters["panels"] = kPanels.x * kPanels.y;
}
// 0: stretched whole, 1: nine slices.
BENCHMARK(BM_DrawPanels)
    ->ArgName("sliced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
