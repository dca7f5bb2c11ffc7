// The desktop conventions of the window, driven by SDL events queued before the run: Escape
// asks and pauses, its answers quit or go back, F12 saves a screenshot in the data folder, and
// a machine without a display gets one line that points to --headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/gl/PngImage.h"
#include "platform/render/gl/WindowedGame.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or removes it) for one test and puts it back after.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class Window : public testing::Test {
 protected:
  Window() {
    engine::Log::SetEcho(false);
    world.AddSystem(std::make_unique<engine::Input>());
    // Events queued now wait for the run, which starts SDL's events again on top of this.
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    folder =
        fs::temp_directory_path() / ("horde-window-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    options.width = 320;
    options.height = 180;
    options.dataDir = folder.string();
  }
  ~Window() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    engine::Log::SetEcho(true);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  static void Press(SDL_Scancode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  }

  EnvironmentVariable offscreen{"SDL_VIDEODRIVER", "offscreen"};
  engine::Engine world{1};
  engine::WindowOptions options;
  fs::path folder;
};

TEST_F(Window, EscapeAsksAndTheGameWaitsForTheAnswer) {
  Press(SDL_SCANCODE_ESCAPE);
  options.frames = 5;
  engine::WindowedGame game(world, options);
  EXPECT_EQ(game.Run(), 0);
  EXPECT_EQ(game.framesDrawn(), 5) << "the window keeps drawing";
  EXPECT_EQ(world.frameCount(), 0) << "the game does not step while asked";
}

TEST_F(Window, AnsweringYesQuitsAndNoGoesBackToTheGame) {
  Press(SDL_SCANCODE_ESCAPE);
  Press(SDL_SCANCODE_N);
  options.frames = 5;
  engine::WindowedGame stay(world, options);
  EXPECT_EQ(stay.Run(), 0);
  EXPECT_EQ(world.frameCount(), 5);

  Press(SDL_SCANCODE_ESCAPE);
  Press(SDL_SCANCODE_Y);
  options.frames = 10000;
  engine::WindowedGame quit(world, options);
  EXPECT_EQ(quit.Run(), 0);
  EXPECT_EQ(quit.framesDrawn(), 0) << "it quit before drawing on";
}

TEST_F(Window, F12SavesAScreenshotIntoTheDataFolder) {
  Press(SDL_SCANCODE_F12);
  options.frames = 2;
  EXPECT_EQ(engine::RunWindowed(world, options), 0);
  std::vector<fs::path> shots;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].filename().string().rfind("screenshot-", 0), 0u) << shots[0];
  std::string error;
  const auto image = engine::PngImage::Load(shots[0].string(), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 320);
  EXPECT_EQ(image->height, 180);
}

TEST_F(Window, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
  for (const char* driver : {"no-such-driver", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(driver ? driver : "SDL's own choice");
    // No X, no Wayland: SDL is left with its invisible stand-ins, which do not count.
    EnvironmentVariable chosen("SDL_VIDEODRIVER", driver);
    EnvironmentVariable x("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(engine::RunWindowed(world, options), 1);
    // Display libraries may chatter on their own (a missing XDG_RUNTIME_DIR, say); ours is
    // the one line that names the program.
    const std::string said = testing::internal::GetCapturedStderr();
    std::vector<std::string> ours;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("horde-arena:")) ours.push_back(line);
    ASSERT_EQ(ours.size(), 1u) << said;
    EXPECT_NE(ours[0].find("--headless"), std::string::npos) << said;
  }
}

TEST_F(Window, AScreenshotRunWritesItsLastFrameOrSaysWhyNot) {
  options.frames = 2;
  options.screenshotPath = (folder / "shot.png").string();
  EXPECT_EQ(engine::RunWindowed(world, options), 0);
  EXPECT_TRUE(fs::exists(options.screenshotPath));
  options.screenshotPath = "/nonexistent-folder/shot.png";
  testing::internal::CaptureStderr();
  EXPECT_EQ(engine::RunWindowed(world, options), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent-folder/shot.png"),
            std::string::npos);
}

}  // namespace
