/*
 * Runs the engine inside an SDL window: Run opens video, window, renderer and input feed, then
 * loops over events and frames until a quit or a limit. Each frame steps the engine, which may
 * draw through the RenderHook, draws the scene itself if that did not happen, lays the overlays on
 * top and swaps. While the quit prompt is open it gets the events instead of the game, and the
 * engine is not stepped. A screenshot run takes the same path with fixed time steps and keeps its
 * last frame's pixels to save after the loop.
 */
#include "platform/render/gl/WindowedGame.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/SceneResolution.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlWindow.h"
#include "platform/render/gl/RenderHook.h"
#include "platform/render/gl/SdlInputFeed.h"
#include "platform/storage/StoredSettings.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// SDL's stand-ins for a display: they open "windows" that nobody can see.
bool InvisibleDriver(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

// A variable set to an empty string counts as not set, so SDL's own choice is still checked in
// Open.
bool DriverChosenByUser() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  return chosen && *chosen;
}

void Complain(const std::string& line) {
  std::fprintf(stderr, "horde-arena: %s\n", line.c_str());
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// The player looked away: the window lost its focus, shrank to the task bar, or the phone sent
// the app to the background.
bool LosesFocus(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  return event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
         event.window.event == SDL_WINDOWEVENT_MINIMIZED;
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
  WindowedGame game(engine, options);
  return game.Run();
}

WindowedGame::WindowedGame(Engine& engine, const WindowOptions& options)
    : engine_(engine), options_(options) {}

WindowedGame::~WindowedGame() {
  // The hook belongs to the engine, which outlives this object, and its function captures this;
  // left in place it would draw through a destroyed renderer.
  if (auto* hook = engine_.GetSystem<RenderHook>()) hook->draw = nullptr;
  // GL objects go before their context, the context before SDL's video.
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Returns 1 when opening fails or the wanted screenshot cannot be written, and exitStatus_
// otherwise.
int WindowedGame::Run() {
  if (!Open()) return 1;
  Loop();
  if (!options_.screenshotPath.empty() && !WriteFinalScreenshot()) return 1;
  return exitStatus_;
}

bool WindowedGame::StartVideo(bool screenshotRun) {
  const Uint32 systems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
  // A picture for a test or the README needs no screen; offscreen gives the same one anywhere.
  if (screenshotRun && !DriverChosenByUser()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(systems) == 0) return true;
    // Without this the second attempt below would ask for offscreen again instead of letting SDL
    // choose.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  return SDL_InitSubSystem(systems) == 0;
}

bool WindowedGame::Open() {
  input_ = engine_.GetSystem<Input>();
  if (!input_) {
    Complain("the engine has no Input service; install the services before opening the window");
    return false;
  }
  const bool screenshotRun = !options_.screenshotPath.empty();
  videoStarted_ = StartVideo(screenshotRun);
  if (!videoStarted_) {
    Complain(std::string("no display could be opened (") + SDL_GetError() +
             "); run with --headless to play without a window");
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL can start on a driver that shows nothing, which would leave the game running unseen. That
  // is accepted for a screenshot, or when the user named the driver.
  if (!screenshotRun && !DriverChosenByUser() && InvisibleDriver(driver ? driver : "")) {
    Complain("no display could be opened (SDL found none, only its " + std::string(driver) +
             " stand-in); run with --headless to play without a window");
    return false;
  }

  GlWindow::Options windowOptions;
  windowOptions.width = options_.width;
  windowOptions.height = options_.height;
  windowOptions.fullscreen = options_.fullscreen;
  // A screenshot run has no viewer to pace itself for, so its swaps need not wait for the display.
  windowOptions.vsync = !screenshotRun;
  std::string error;
  window_ = GlWindow::Open(windowOptions, error);
  if (!window_) {
    Complain(error + "; run with --headless to play without a window");
    return false;
  }
  try {
    // If this throws, window_ is already set and is closed by the destructor.
    renderer_ = std::make_unique<GlRenderer>();
  } catch (const std::runtime_error& e) {
    Complain(std::string("the renderer does not start: ") + e.what());
    return false;
  }
  if (!renderer_->textError().empty()) Log::Line("text: " + renderer_->textError());
  if (!renderer_->shadowMapError().empty())
    Log::Line("shadows: " + renderer_->shadowMapError() + "; blob shadows instead");
  feed_ = std::make_unique<SdlInputFeed>(*input_);

  RenderHook* hook = engine_.GetSystem<RenderHook>();
  if (!hook) hook = &engine_.AddSystem(std::make_unique<RenderHook>());
  hook->draw = [this] { Draw(window_->drawableSize()); };
  const glm::ivec2 drawable = window_->drawableSize();
  input_->SetScreenSize(drawable);
  Log::Line("window: " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) +
            " pixels on " + driver + ", " + std::to_string(window_->multisamples()) + " samples, " +
            window_->description());
  return true;
}

void WindowedGame::Loop() {
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  const bool screenshotRun = !options_.screenshotPath.empty();
  // A screenshot needs a frame to show; without a limit it is of the first.
  if (screenshotRun && options_.frames <= 0 && options_.seconds < 0.0) options_.frames = 1;
  // Still needed when a time limit is given, which the line above leaves alone: with 0 frames,
  // LimitReached would be true before anything was drawn.
  if (screenshotRun && options_.frames == 0) options_.frames = 1;
  while (running_ && !LimitReached()) {
    HandleEvents();
    if (!running_) break;
    if (SDL_GetWindowFlags(window_->sdl()) & SDL_WINDOW_MINIMIZED) {
      // Nobody sees the game: it waits, and picks up without a jump once it is back.
      SDL_WaitEventTimeout(nullptr, 100);
      // Restarting the clock after each wait keeps the hidden time out of the next step: after ten
      // seconds minimised, the game moves on by one ordinary frame.
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double measured = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    overlay_.Record(measured);
    if (screenshotRun && options_.beforeFrame) options_.beforeFrame();
    Frame(screenshotRun ? kScreenshotDeltaTime : static_cast<float>(measured));
  }
}

void WindowedGame::HandleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Read again for each event, since an earlier one in the same batch, such as F11, may have
    // changed the window's size.
    const glm::ivec2 windowSize = window_->windowSize(), drawable = window_->drawableSize();
    if (event.type == SDL_QUIT) {
      running_ = false;
      return;
    }
    // Comes before the prompt's check, so held keys are let go even while the prompt is taking the
    // events.
    if (LosesFocus(event)) {
      feed_->ReleaseAll();
      input_->LoseFocus();
    }
    if (prompt_.open()) {
      if (prompt_.Handle(event, windowSize, drawable) == QuitPrompt::Answer::Quit) {
        running_ = false;
        return;
      }
      continue;
    }
    // Repeats are left out, or holding F3 would flicker the overlay and holding F11 would keep
    // switching fullscreen.
    if (event.type == SDL_KEYDOWN && !event.key.repeat) HandleKeyDown(event);
    // Keys the window acts on are kept from the game, releases as well as presses. Escape is among
    // them only while the game does not take it.
    const bool windowKey =
        (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
        ((event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && !input_->gameTakesEscape()) ||
         event.key.keysym.scancode == SDL_SCANCODE_F3 ||
         event.key.keysym.scancode == SDL_SCANCODE_F11 ||
         event.key.keysym.scancode == SDL_SCANCODE_F12);
    if (!windowKey) feed_->Feed(event, windowSize, drawable);
  }
}

void WindowedGame::HandleKeyDown(const SDL_Event& event) {
  switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
      // While the game takes Escape it pauses, and its pause panel hands Escape back here.
      if (input_->gameTakesEscape()) break;
      // The prompt will swallow the releases that follow, so a key held now would otherwise still
      // count as down once it closes.
      feed_->ReleaseAll();
      prompt_.Open();
      break;
    case SDL_SCANCODE_F3:
      overlay_.Toggle();
      break;
    case SDL_SCANCODE_F11:
      window_->ToggleFullscreen();
      break;
    case SDL_SCANCODE_F12:
      screenshotWanted_ = true;
      break;
    default:
      break;
  }
}

void WindowedGame::Draw(glm::ivec2 drawable) {
  renderer_->SetSceneScale(SceneResolution::Scale());
  renderer_->Draw(drawable);
  drewThisFrame_ = true;
  if (!notedSceneTarget_ && !renderer_->sceneTargetError().empty()) {
    Log::Line("scene resolution: " + renderer_->sceneTargetError() + "; drawn at full size");
    notedSceneTarget_ = true;
  }
}

void WindowedGame::Frame(float deltaTime) {
  const glm::ivec2 drawable = window_->drawableSize();
  input_->SetScreenSize(drawable);
  drewThisFrame_ = false;
  // The prompt pauses the game; the last picture stays under it.
  if (!prompt_.open()) engine_.Step(deltaTime);
  // Step may not have drawn, and does not run at all while the prompt is open; the overlays still
  // need a fresh picture beneath them.
  if (!drewThisFrame_) Draw(drawable);
  DrawOverlays();
  renderer_->EndFrame();
  // Counted before the limit is checked below: with a limit of 1, the first frame makes this 1 and
  // its pixels are kept. Counted after the swap, the last frame would go unnoticed.
  ++frames_;
  if (screenshotWanted_) SaveScreenshot();
  // The last frame of a screenshot run is read back before the swap leaves it undefined.
  if (!options_.screenshotPath.empty() && LimitReached()) {
    lastFrame_ = renderer_->ReadPixels(drawable);
  }
  window_->Swap();
}

void WindowedGame::DrawOverlays() {
  const glm::ivec2 drawable = window_->drawableSize();
  overlay_.Draw(renderer_->painter(), renderer_->text(), drawable);
  prompt_.Draw(renderer_->painter(), renderer_->text(), drawable);
}

// A negative limit means none, and whichever limit comes first ends the run. With frames at 3, the
// loop runs while frames_ is 0, 1 and 2.
bool WindowedGame::LimitReached() const {
  if (options_.frames >= 0 && frames_ >= options_.frames) return true;
  return options_.seconds >= 0.0 && engine_.unscaledTime() >= options_.seconds;
}

std::string WindowedGame::ScreenshotFolder() const {
  return options_.dataDir.empty() ? StoredSettings::PrefPath().string() : options_.dataDir;
}

void WindowedGame::SaveScreenshot() {
  screenshotWanted_ = false;
  const fs::path folder = ScreenshotFolder();
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  fs::path path = folder / ("screenshot-" + TimeStamp() + ".png");
  // The stamp is only as fine as a second, so a second picture within it gets "-2" at its end
  // instead of overwriting the first.
  for (int n = 2; fs::exists(path); ++n)
    path = folder / ("screenshot-" + TimeStamp() + "-" + std::to_string(n) + ".png");
  std::string error;
  if (renderer_->ReadPixels(window_->drawableSize()).Save(path.string(), error))
    Log::Line("screenshot saved to " + path.string());
  else
    Log::Line("screenshot not saved: " + error);
}

bool WindowedGame::WriteFinalScreenshot() {
  // Pixels are kept only by a frame that reaches the limit, so this is empty when, for example,
  // the window was closed earlier.
  if (lastFrame_.pixels.empty()) {
    Complain("the run ended before its last frame, so " + options_.screenshotPath +
             " was not written");
    return false;
  }
  std::string error;
  if (lastFrame_.Save(options_.screenshotPath, error)) return true;
  Complain("screenshot: " + error);
  return false;
}

}  // namespace engine
