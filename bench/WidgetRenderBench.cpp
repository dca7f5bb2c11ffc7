// Drawing widgets alone at 1280 x 720 through SDL's offscreen driver: a screenful of small
// panels stretched whole against the same panels in nine slices, so the cost of slicing shows
// beside the plain quads every other widget draws with.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"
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

// A hidden window without vsync on SDL's offscreen driver and a renderer on its context.
struct WidgetScreen {
  WidgetScreen() {
    engine::Log::SetEcho(false);
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no video: ") + SDL_GetError();
      return;
    }
    started = true;
    engine::GlWindow::Options options;
    options.width = kScreen.x;
    options.height = kScreen.y;
    options.vsync = false;
    options.hidden = true;
    window = engine::GlWindow::Open(options, error);
    if (window) renderer = std::make_unique<engine::GlRenderer>();
  }
  ~WidgetScreen() {
    renderer.reset();
    window.reset();
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  void Frame() {
    renderer->Draw(window->drawableSize());
    renderer->EndFrame();
    window->Swap();
    glFinish();
  }

  std::string error;
  bool started = false;
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;
};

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
  WidgetScreen screen;
  if (!screen.renderer) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i) screen.Frame();
  for (auto _ : state) screen.Frame();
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
