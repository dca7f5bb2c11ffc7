// Pausing the engine stops game time: steps, routines, navigation and animation wait, and only
// behaviours that run while paused get their frame.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace {

using engine::Engine;

// Behaviours and an engine system that only count their callbacks run in a small world, and the
// tests compare those counts, the clocks and a half-second wait across paused frames. PausedWorld
// sets up one behaviour that stops with the pause and one that does not, and steps everything by
// the same frame time. Expected times are therefore a number of frames multiplied by that frame
// time, with the frame run by the constructor included.
constexpr float kFrame = 1.0f / 60.0f;

class Counter : public engine::Behaviour {
 public:
  explicit Counter(bool whilePaused = false) { SetRunsWhilePaused(whilePaused); }
  int updates = 0, lateUpdates = 0, fixedUpdates = 0, ticks = 0;
  bool waited = false;
  engine::Routine Tick() {
    for (;;) {
      co_await engine::NextFrame{};
      ++ticks;
    }
  }
  engine::Routine Wait(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    waited = true;
  }

 protected:
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void FixedUpdate() override { ++fixedUpdates; }
};

class PhaseCounter : public engine::EngineSystem {
 public:
  int navigation = 0, animation = 0, draws = 0, frameStarts = 0;
  void OnFrameStart(float) override { ++frameStarts; }
  void OnNavigation(float) override { ++navigation; }
  void OnAnimation(float) override { ++animation; }
  void OnDraw() override { ++draws; }
};

// Members are initialised in declaration order, so the engine must stay first: the three
// references below are made by calling it and point at objects registered with it.
struct PausedWorld {
  Engine world;
  PhaseCounter& phases = world.AddSystem(std::make_unique<PhaseCounter>());
  Counter& game = world.CreateObject("game").AddComponent<Counter>();
  Counter& menu = world.CreateObject("menu").AddComponent<Counter>(true);
  PausedWorld() {
    world.Step(kFrame);  // the first frame runs Start
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
};

TEST(EnginePause, StopsGameTimeStepsRoutinesAndSystemsButNotMenusInputOrDrawing) {
  PausedWorld w;
  w.game.StartCoroutine(w.game.Tick());
  w.game.StartCoroutine(w.game.Wait(0.5f));
  // Seven frames have now run, about 0.12 s, so the half-second wait is still pending when the
  // pause begins.
  w.Step(6);
  const double time = w.world.time();
  const int ticks = w.game.ticks, updates = w.game.updates, fixed = w.game.fixedUpdates;
  const int navigation = w.phases.navigation, animation = w.phases.animation;
  const int menuUpdates = w.menu.updates, draws = w.phases.draws, starts = w.phases.frameStarts;

  w.world.SetPaused(true);
  w.Step(120);  // two seconds of frames: the half-second wait would long be over

  EXPECT_DOUBLE_EQ(w.world.time(), time);
  EXPECT_FALSE(w.game.waited);
  EXPECT_EQ(w.game.ticks, ticks);
  EXPECT_EQ(w.game.updates, updates);
  // Compared with the saved Update count because both callbacks run once in each unpaused frame.
  EXPECT_EQ(w.game.lateUpdates, updates);
  EXPECT_EQ(w.game.fixedUpdates, fixed);
  EXPECT_EQ(w.phases.navigation, navigation);
  EXPECT_EQ(w.phases.animation, animation);
  EXPECT_EQ(w.menu.updates, menuUpdates + 120);
  EXPECT_EQ(w.menu.lateUpdates, w.menu.updates);
  EXPECT_EQ(w.phases.draws, draws + 120);
  EXPECT_EQ(w.phases.frameStarts, starts + 120);
  // Unscaled time goes on through the pause: 1 frame in the constructor, 6 before the pause and
  // 120 during it.
  EXPECT_NEAR(w.world.unscaledTime(), 127 * kFrame, 1e-4);
}

TEST(EnginePause, ResumedGameTakesUpWhereItStoppedWithoutAJump) {
  PausedWorld w;
  w.game.StartCoroutine(w.game.Wait(0.5f));
  w.Step(15);  // a quarter of a second of the wait gone
  w.world.SetPaused(true);
  w.Step(600);
  w.world.SetPaused(false);
  // The wait began at frame 1 and needs 30 unpaused frames; 15 + 14 = 29 leaves it one short, and
  // the single step below completes it.
  w.Step(14);
  EXPECT_FALSE(w.game.waited) << "the pause counted toward the wait";
  w.Step(1);
  EXPECT_TRUE(w.game.waited);
  EXPECT_NEAR(w.world.time(), 31 * kFrame, 1e-4);
}

}  // namespace
