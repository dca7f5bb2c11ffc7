// Drawing a frame at 1280 x 720 through SDL's offscreen driver (Mesa's software rasteriser
// here; a phone's GPU does the same work in hardware): a stand-in of the battle's size (a 40 x 40
// arena with walls, 30 characters made of primitives, a head-up display of panels, icons and
// texts) against a bare clear-and-swap on the same window, whose ratio is what the scene costs
// over the window's own floor. Each frame waits for the drawing to finish, so the time is the
// whole frame's and not only the queueing of it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "content/CharacterShape.h"
#include "content/HudWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using engine::SceneObject;
using glm::vec2;
using glm::vec3;
using glm::vec4;

constexpr glm::ivec2 kScreen{1280, 720};
constexpr int kCharacters = 30;  // a wave of monsters and the fighters in sight at once
constexpr float kArenaHalf = 20.0f;

// SDL's video on the offscreen driver (unless SDL_VIDEODRIVER names another), a hidden window
// without vsync, and the renderer on its context. Torn down in reverse.
class OffscreenScreen {
 public:
  OffscreenScreen() {
    engine::Log::SetEcho(false);
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("no video: ") + SDL_GetError();
      return;
    }
    videoStarted_ = true;
    engine::GlWindow::Options options;
    options.width = kScreen.x;
    options.height = kScreen.y;
    options.vsync = false;
    options.hidden = true;
    window = engine::GlWindow::Open(options, error);
    if (!window) return;
    renderer = std::make_unique<engine::GlRenderer>();
  }
  ~OffscreenScreen() {
    renderer.reset();
    window.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  bool ok() const { return renderer != nullptr; }
  glm::ivec2 size() const { return window->drawableSize(); }

  // The end of every frame: the swap, and the wait until the picture is really drawn.
  void Present() {
    renderer->EndFrame();
    window->Swap();
    glFinish();
  }

  std::string error;
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;

 private:
  bool videoStarted_ = false;
};

engine::Material Paint(vec4 colour) {
  engine::Material m;
  m.color = colour;
  return m;
}

SceneObject& Solid(engine::Scene& scene, const char* name, vec3 at,
                   std::shared_ptr<const engine::Mesh> mesh, vec4 colour) {
  SceneObject& o = scene.Create(name);
  o.transform().SetPosition(at);
  o.AddComponent<engine::MeshRenderer>(std::move(mesh), Paint(colour));
  return o;
}

// Floor, four walls and a few crates, as the battle's arena.
void AddArena(engine::Scene& scene) {
  const vec4 sand{0.62f, 0.56f, 0.45f, 1.0f}, stone{0.45f, 0.45f, 0.5f, 1.0f},
      wood{0.55f, 0.38f, 0.2f, 1.0f};
  Solid(scene, "Floor", {0, 0, 0}, engine::Mesh::Plane({44, 44}), sand);
  const float wall = kArenaHalf + 0.5f;
  const auto alongX = engine::Mesh::Box({42, 3, 1}), alongZ = engine::Mesh::Box({1, 3, 42});
  Solid(scene, "Wall", {0, 1.5f, wall}, alongX, stone);
  Solid(scene, "Wall", {0, 1.5f, -wall}, alongX, stone);
  Solid(scene, "Wall", {wall, 1.5f, 0}, alongZ, stone);
  Solid(scene, "Wall", {-wall, 1.5f, 0}, alongZ, stone);
  const auto crate = engine::Mesh::Box({3, 2, 3});
  for (vec3 at : {vec3{-10, 1, -10}, vec3{10, 1, -10}, vec3{-10, 1, 10}, vec3{10, 1, 10}})
    Solid(scene, "Crate", at, crate, wood).GetComponent<engine::MeshRenderer>()->blobShadow = true;
}

// Characters built as the game builds them, in a loose crowd in front of the camera, each with
// its own colours and every third one horned.
void AddCharacters(engine::Scene& scene) {
  for (int i = 0; i < kCharacters; ++i) {
    SceneObject& body = scene.Create("Character");
    const float f = static_cast<float>(i);
    body.transform().SetPosition({-12.0f + 2.6f * static_cast<float>(i % 10), 0.0f,
                                  -4.0f + 5.0f * static_cast<float>(i / 10)});
    body.transform().SetEulerAngles({0.0f, 180.0f + 20.0f * std::sin(f), 0.0f});
    content::CharacterShape shape;
    shape.torsoColor = {0.3f + 0.02f * f, 0.5f - 0.01f * f, 0.3f, 1.0f};
    shape.skinColor = {0.5f, 0.7f - 0.01f * f, 0.4f, 1.0f};
    shape.horns = i % 3 == 0;
    shape.eyeGlow = shape.horns ? vec3{1.0f, 0.2f, 0.1f} : vec3{0.0f};
    content::BuildCharacter(body, shape);
  }
}

void AddCameraAndLight(engine::Scene& scene) {
  SceneObject& camera = scene.Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({0.0f, 4.0f, -16.0f});
  camera.transform().SetEulerAngles({14.0f, 0.0f, 0.0f});
  camera.AddComponent<engine::Camera>();
  SceneObject& sun = scene.Create("Sun");
  sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  sun.AddComponent<engine::Light>();
}

// The head-up display's kind of content: counters with icons, the fighter's numbers, round
// buttons, a bar and a few captions, one of them Chinese.
void AddHud(engine::Scene& scene) {
  using content::IconShape;
  SceneObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  const vec4 panel{0.08f, 0.09f, 0.12f, 0.85f}, blue{0.2f, 0.45f, 0.85f, 1.0f},
      gold{1.0f, 0.84f, 0.2f, 1.0f}, red{0.85f, 0.15f, 0.12f, 1.0f};
  struct Counter {
    const char* name;
    vec2 anchor, position;
    IconShape icon;
    vec4 colour;
    const char* value;
  };
  const Counter counters[] = {
      {"Monsters", {0, 1}, {40, -40}, IconShape::Skull, red, "27"},
      {"Fighters", {0, 1}, {40, -130}, IconShape::Person, blue, "4"},
      {"Health", {0, 0}, {40, 40}, IconShape::Heart, red, "100"},
      {"Ammo", {1, 0}, {-40, 40}, IconShape::Bullet, gold, "50"},
      {"Coins", {1, 1}, {-40, -40}, IconShape::Coin, gold, "10000"},
  };
  for (const Counter& c : counters) {
    auto& rect = content::Panel(canvas, c.name, c.anchor, c.position, {220, 70}, panel);
    content::Icon(rect.gameObject(), "Icon", {0, 0.5f}, {40, 0}, 50, c.icon, c.colour);
    content::Label(rect.gameObject(), "Value", c.value, 44, {0.5f, 0.5f}, {30, 0}, {140, 60});
  }
  content::RoundButton(canvas, "Settings", {1, 1}, {-300, -40}, {110, 110}, IconShape::Gear, blue);
  content::RoundButton(canvas, "Book", {1, 1}, {-430, -40}, {110, 110}, IconShape::Book, blue);
  content::HealthSlider(canvas, "TargetHealth", {640, 34}, panel, red)
      .gameObject()
      .GetComponent<engine::RectTransform>()
      ->anchoredPosition = {0, 420};
  content::Label(canvas, "levelText", "关卡 12", 64, {0.5f, 1}, {0, -60}, {500, 90});
  content::Label(canvas, "killFeed", "Fighter 2 defeated MONSTER_05", 32, {0, 0.5f}, {300, 200},
                 {560, 50});
  content::Label(canvas, "Crosshair", "+", 64, {0.5f, 0.5f}, {0, 0}, {80, 80});
}

void BuildStandIn(engine::Scene& scene) {
  AddArena(scene);
  AddCharacters(scene);
  AddCameraAndLight(scene);
  AddHud(scene);
}

// The window and an engine holding the scene; the engine goes last, after the GL side.
struct RenderRun {
  RenderRun() {
    world.AddSystem(std::make_unique<engine::Input>()).SetScreenSize(kScreen);
    screen = std::make_unique<OffscreenScreen>();
  }
  bool Ready(benchmark::State& state) {
    if (screen->ok()) return true;
    state.SkipWithError(screen->error.c_str());
    return false;
  }

  engine::Engine world{1};
  std::unique_ptr<OffscreenScreen> screen;
};

void BM_RenderStandInBattle(benchmark::State& state) {
  RenderRun run;
  if (!run.Ready(state)) return;
  run.world.RegisterScene(1, BuildStandIn);
  run.world.LoadSceneNow(1);
  // The first frames upload meshes and make the texts' textures.
  engine::GlRenderer::FrameStats stats;
  for (int i = 0; i < 3; ++i) {
    stats = run.screen->renderer->Draw(run.screen->size());
    run.screen->Present();
  }
  for (auto _ : state) {
    stats = run.screen->renderer->Draw(run.screen->size());
    run.screen->Present();
  }
  state.counters["meshes"] = stats.scene.meshes;
  state.counters["shadows"] = stats.scene.shadows;
  state.counters["widgets"] = stats.widgets;
}
BENCHMARK(BM_RenderStandInBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's own floor: clear colour and depth, swap, wait.
void BM_ClearAndSwap(benchmark::State& state) {
  RenderRun run;
  if (!run.Ready(state)) return;
  const glm::ivec2 size = run.screen->size();
  for (auto _ : state) {
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.35f, 0.55f, 0.75f, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    run.screen->window->Swap();
    glFinish();
  }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
