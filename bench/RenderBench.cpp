// Drawing a frame at 1280 x 720 through SDL's offscreen driver (Mesa's software rasteriser
// here; a phone's GPU does the same work in hardware): the battle scene at its peak (the largest
// wave round the fighter, the head-up display over it) against a bare clear-and-swap on the same
// window, whose ratio is what the scene costs over the window's own floor; each with and
// without the multisampling the game's window asks for, the battle also with its scene at the
// game's default reduced resolution and at the full one. Each frame waits for the drawing to
// finish, so the time is the whole frame's and not only the queueing of it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include <GLES3/gl3.h>

#include "BattleRun.h"
#include "OffscreenScreen.h"
#include "content/battle/BattlePools.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneResolution.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/SceneTarget.h"

namespace {

constexpr glm::ivec2 kScreen{1280, 720};
// Frames drawn before timing: the first ones upload meshes and make the texts' textures.
constexpr int kWarmUpFrames = 3;
constexpr int kGameMultisamples = engine::GlWindow::Options{}.multisamples;

// CPU time of every thread of the process so far.
double ProcessCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The battle at its peak and a window to draw it in; the GL side goes first, before the engine.
struct RenderRun {
  explicit RenderRun(int multisamples) : battle(content::kEnemyPoolSize) {
    battle.world().GetSystem<engine::Input>()->SetScreenSize(kScreen);
    screen = std::make_unique<bench::OffscreenScreen>(kScreen, multisamples);
  }
  bool Ready(benchmark::State& state) {
    if (screen->ok()) return true;
    state.SkipWithError(screen->error.c_str());
    return false;
  }
  engine::GlRenderer::FrameStats DrawFrame() {
    const engine::GlRenderer::FrameStats stats = screen->renderer->Draw(screen->size());
    screen->Present();
    return stats;
  }

  bench::BattleRun battle;
  std::unique_ptr<bench::OffscreenScreen> screen;
};

// The arguments: samples a pixel (0 for none or what the game's window asks for), and the scene
// at full resolution (1) or at the game's default reduced one (0).
void BM_RenderBattle(benchmark::State& state) {
  RenderRun run(static_cast<int>(state.range(0)));
  if (!run.Ready(state)) return;
  run.screen->renderer->SetSceneScale(state.range(1) ? 1.0f
                                                     : engine::SceneResolution::kReducedScale);
  run.battle.SpawnWave(content::kLargestWave);
  run.battle.CloseIn();
  engine::GlRenderer::FrameStats stats;
  for (int i = 0; i < kWarmUpFrames; ++i) stats = run.DrawFrame();
  // HORDE_BENCH_PNG=FILE keeps the drawn frame, to see what was timed.
  if (const char* png = std::getenv("HORDE_BENCH_PNG")) {
    std::string error;
    run.screen->renderer->Draw(run.screen->size());
    if (!run.screen->renderer->ReadPixels(run.screen->size()).Save(png, error))
      state.SkipWithError(error.c_str());
    run.screen->Present();
  }
  const double cpuBefore = ProcessCpuMilliseconds();
  for (auto _ : state) stats = run.DrawFrame();
  // The rasteriser's threads included: on a shared machine less disturbed than the wall clock.
  state.counters["cpuMs"] =
      benchmark::Counter(ProcessCpuMilliseconds() - cpuBefore, benchmark::Counter::kAvgIterations);
  // Every draw call of the frame: the scene's (the shadow map's included) and the widgets'.
  state.counters["draws"] = stats.draws;
  state.counters["widgetDraws"] = stats.draws - stats.scene.draws;
  state.counters["samples"] = run.screen->window->multisamples();
  state.counters["sceneScale"] = run.screen->renderer->sceneScale();
  state.counters["meshes"] = stats.scene.meshes;
  state.counters["culled"] = stats.scene.culled;
  state.counters["triangles"] = static_cast<double>(stats.scene.triangles);
  state.counters["shadowTriangles"] = static_cast<double>(stats.scene.shadowTriangles);
  state.counters["shadows"] = stats.scene.shadows;
  state.counters["widgets"] = stats.widgets;
}
BENCHMARK(BM_RenderBattle)
    ->ArgNames({"samples", "full"})
    ->ArgsProduct({{0, kGameMultisamples}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a battle frame costs whatever its scene: the reduced scene's target cleared and stretched
// over the whole window (0), the head-up display over the window cleared (1), or both (2);
// each swapped and waited for. Its ratio to the bare clear-and-swap bounds how near the battle
// can come to that floor without a cheaper stretch or display.
void BM_RenderFloor(benchmark::State& state) {
  const bool stretch = state.range(0) != 1, hud = state.range(0) != 0;
  RenderRun run(0);
  if (!run.Ready(state)) return;
  run.battle.SpawnWave(content::kLargestWave);
  run.battle.CloseIn();
  while (engine::Camera* camera = engine::Camera::active()) camera->SetEnabled(false);
  engine::SceneTarget target;
  const glm::ivec2 screen = run.screen->size();
  run.screen->renderer->SetSceneScale(engine::SceneResolution::kReducedScale);
  const glm::ivec2 scene = run.screen->renderer->SceneSize(screen);
  const auto frame = [&] {
    if (stretch) {
      if (!target.Begin(scene, 0)) return false;
      glViewport(0, 0, scene.x, scene.y);
      glClearColor(0.35f, 0.55f, 0.75f, 1.0f);
      glDepthMask(GL_TRUE);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      target.Present(screen);
    }
    // Without a camera the renderer clears the window and draws only the widgets over it.
    if (hud) run.screen->renderer->Draw(screen);
    run.screen->Present();
    return true;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) {
    if (frame()) continue;
    state.SkipWithError(target.error().c_str());
    return;
  }
  const double cpuBefore = ProcessCpuMilliseconds();
  for (auto _ : state) frame();
  state.counters["cpuMs"] =
      benchmark::Counter(ProcessCpuMilliseconds() - cpuBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RenderFloor)
    ->ArgName("part")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The window's own floor: clear colour and depth, swap, wait.
void BM_ClearAndSwap(benchmark::State& state) {
  bench::OffscreenScreen screen(kScreen, static_cast<int>(state.range(0)));
  if (!screen.ok()) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  const glm::ivec2 size = screen.size();
  const double cpuBefore = ProcessCpuMilliseconds();
  for (auto _ : state) {
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.35f, 0.55f, 0.75f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    screen.window->Swap();
    glFinish();
  }
  state.counters["cpuMs"] =
      benchmark::Counter(ProcessCpuMilliseconds() - cpuBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClearAndSwap)
    ->Arg(0)
    ->Arg(kGameMultisamples)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
