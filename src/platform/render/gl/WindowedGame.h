#pragma once
// The windowed game: opens the window, runs the frame loop with real frame times, feeds SDL's
// input to the engine, draws, and keeps the desktop conventions: F11 fullscreen, F12 screenshot
// into the data folder, F3 frame-time overlay, Escape asks before quitting, no stepping while
// minimised. With a screenshot path it writes the last frame of the run (frames or seconds;
// the first frame without either) as PNG, stepping at a fixed 1/60 s so that the picture is
// the same on every run, offscreen unless SDL_VIDEODRIVER names a driver.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/gl/FrameTimeOverlay.h"
#include "platform/render/gl/PngImage.h"
#include "platform/render/gl/QuitPrompt.h"

namespace engine {

class Engine;
class GlRenderer;
class GlWindow;
class Input;
class SdlInputFeed;

struct WindowOptions {
  int width = 1280;  // window points; landscape 16:9 like the phones the game is made for
  int height = 720;
  bool fullscreen = false;
  std::string screenshotPath;  // PNG of the last frame, written when the run ends
  int frames = -1;             // stop after this many frames (-1: no limit)
  double seconds = -1;         // stop once game time reaches this (-1: no limit)
  std::string dataDir;         // where F12 puts screenshots; the player's data folder if empty
  // Called before each frame of a screenshot run, whose frames have a fixed length: a script
  // feeds its input there, so a picture can show any scripted moment.
  std::function<void()> beforeFrame;
};

// The caller installs the engine's services (Input first) and loads the first scene before.
// Returns 0 after a normal end, 1 when the platform fails (no display, no OpenGL ES 3, a
// screenshot that cannot be written), with the reason on stderr in one line.
int RunWindowed(Engine& engine, const WindowOptions& options);

class WindowedGame {
 public:
  // Fixed frame time of screenshot runs, as the headless runner's.
  static constexpr float kScreenshotDeltaTime = 1.0f / 60.0f;

  WindowedGame(Engine& engine, const WindowOptions& options);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  int Run();
  long long framesDrawn() const { return frames_; }

 private:
  bool StartVideo(bool screenshotRun);
  bool Open();
  void Loop();
  void HandleEvents();
  void HandleKeyDown(const SDL_Event& event);
  void Frame(float deltaTime);
  // The frame at the player's scene resolution.
  void Draw(glm::ivec2 drawable);
  void DrawOverlays();
  bool LimitReached() const;
  void SaveScreenshot();
  bool WriteFinalScreenshot();
  std::string ScreenshotFolder() const;

  Engine& engine_;
  WindowOptions options_;
  Input* input_ = nullptr;
  bool videoStarted_ = false;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<SdlInputFeed> feed_;
  FrameTimeOverlay overlay_;
  QuitPrompt prompt_;
  bool running_ = true;
  bool screenshotWanted_ = false;
  bool drewThisFrame_ = false;
  bool notedSceneTarget_ = false;
  long long frames_ = 0;
  PngImage lastFrame_;  // of a screenshot run
  int exitStatus_ = 0;
};

}  // namespace engine
