// Timed routines: when they resume, and when they end.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

using engine::Engine;
using engine::Routine;

// Routines on a Waiter note the frame and game time at which they resume, and the tests step an
// engine by hand and check those notes. Starting a routine runs it up to its first wait; after
// that only stepping the world moves it on. The cases cover timed, next-frame, end-of-frame and
// operation waits, then what ends a routine: deactivating or destroying its object, even from
// within the routine itself.
class Waiter : public engine::Behaviour {
 public:
  std::vector<long long> resumedFrames;
  std::vector<double> resumedTimes;
  int steps = 0;

  Routine WaitOnce(float seconds) {
    ++steps;
    co_await engine::WaitForSeconds{seconds};
    Record();
  }
  Routine Ticker() {
    for (;;) {
      co_await engine::NextFrame{};
      Record();
    }
  }
  Routine EndOfFrameOnce() {
    co_await engine::WaitForEndOfFrame{};
    endOfFrameSawLateUpdate = lateUpdates;
  }
  // The shared pointer is taken by value so the suspended coroutine holds its own share of the
  // operation; a reference could dangle across the wait.
  Routine AwaitOperation(std::shared_ptr<engine::AsyncOperation> op) {
    co_await engine::WaitUntilDone(op);
    Record();
  }
  int lateUpdates = 0;
  // Starts at -1 so that a routine that never resumed differs from one that resumed before any
  // LateUpdate, which would store 0.
  int endOfFrameSawLateUpdate = -1;

 protected:
  void LateUpdate() override { ++lateUpdates; }

 private:
  void Record() {
    resumedFrames.push_back(engine::Time::frameCount());
    resumedTimes.push_back(Engine::Current()->time());
  }
};

struct FrameRateCase {
  float frameTime;
  // Counts the frame stepped before the wait starts: at 0.03 s, 33 more frames give 0.99 s and 34
  // give 1.02 s, so the wait ends in frame 35.
  long long expectedFrame;  // first frame whose time is at or after 1 s
};

class OneSecondWait : public ::testing::TestWithParam<FrameRateCase> {};

TEST_P(OneSecondWait, ResumesInFirstFrameAtOrAfterOneSecond) {
  Engine world;
  auto& w = world.CreateObject("w").AddComponent<Waiter>();
  world.Step(GetParam().frameTime);  // the wait starts at frame 1's time
  const double start = world.time();
  w.StartCoroutine(w.WaitOnce(1.0f));
  EXPECT_EQ(w.steps, 1) << "a routine runs synchronously to its first wait";
  // Stops at the first resume; the limit of 400 turns a wait that never ends into a failed size
  // check instead of a hang. The longest case needs 60 steps.
  for (int i = 0; i < 400 && w.resumedFrames.empty(); ++i) world.Step(GetParam().frameTime);
  ASSERT_EQ(w.resumedFrames.size(), 1u);
  EXPECT_EQ(w.resumedFrames[0], GetParam().expectedFrame);
  // The small allowance absorbs rounding from adding up frame times. The next check sets the upper
  // bound: one frame earlier, the second had not yet passed.
  EXPECT_GE(w.resumedTimes[0] + 1e-6, start + 1.0);
  EXPECT_LT(w.resumedTimes[0] - GetParam().frameTime, start + 1.0);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, OneSecondWait,
                         ::testing::Values(FrameRateCase{1.0f / 60.0f, 61},
                                           FrameRateCase{1.0f / 30.0f, 31},
                                           FrameRateCase{0.02f, 51}, FrameRateCase{0.03f, 35},
                                           FrameRateCase{0.1f, 11}, FrameRateCase{0.25f, 11}));
// 0.25 s frames are clamped to 0.1 s, so game time still needs ten more frames.

TEST(Routine, NextFrameResumesEveryFrameAfterUpdate) {
  Engine world;
  auto& w = world.CreateObject("w").AddComponent<Waiter>();
  w.StartCoroutine(w.Ticker());
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_EQ(w.resumedFrames, (std::vector<long long>{1, 2}));
}

TEST(Routine, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  Engine world;
  auto& w = world.CreateObject("w").AddComponent<Waiter>();
  world.Step(0.01f);
  w.StartCoroutine(w.EndOfFrameOnce());
  world.Step(0.01f);
  // Frame 1 made one LateUpdate and frame 2 the second, so 2 means the routine resumed after it;
  // resuming before it would give 1.
  EXPECT_EQ(w.endOfFrameSawLateUpdate, 2);
}

TEST(Routine, WaitsForAnAsynchronousOperation) {
  Engine world;
  auto& w = world.CreateObject("w").AddComponent<Waiter>();
  auto op = std::make_shared<engine::AsyncOperation>();
  w.StartCoroutine(w.AwaitOperation(op));
  world.Step(0.01f);
  world.Step(0.01f);
  EXPECT_TRUE(w.resumedFrames.empty());
  // Completed between frames 2 and 3, and the one recorded resume is in frame 3.
  op->Complete();
  world.Step(0.01f);
  EXPECT_EQ(w.resumedFrames, (std::vector<long long>{3}));
}

TEST(Routine, EndsWhenObjectIsDeactivatedButNotWhenComponentIsDisabled) {
  Engine world;
  auto& parent = world.CreateObject("parent");
  auto& w = world.CreateObject("w", &parent).AddComponent<Waiter>();
  w.StartCoroutine(w.Ticker());
  world.Step(0.01f);
  w.SetEnabled(false);
  world.Step(0.01f);
  EXPECT_EQ(w.resumedFrames.size(), 2u) << "disabling one component keeps its routines";
  // Deactivating the parent is enough to end the child's routine. The count stays at 2 even after
  // the parent is active again, so the routine is ended, not suspended.
  parent.SetActive(false);
  world.Step(0.01f);
  parent.SetActive(true);
  world.Step(0.01f);
  EXPECT_EQ(w.resumedFrames.size(), 2u) << "deactivation ended the routine for good";
  EXPECT_EQ(world.routines().running(), 0u);
}

TEST(Routine, EndsWhenObjectIsDestroyedAndIsRefusedOnInactiveObject) {
  Engine world;
  auto& obj = world.CreateObject("w");
  auto& w = obj.AddComponent<Waiter>();
  w.StartCoroutine(w.Ticker());
  world.Destroy(obj);
  world.Step(0.01f);  // resumes once more this frame, then the object goes
  world.Step(0.01f);
  EXPECT_EQ(world.routines().running(), 0u);

  auto& sleeping = world.CreateObject("sleeping");
  sleeping.SetActive(false);
  auto& s = sleeping.AddComponent<Waiter>();
  // An id of 0 means the routine was not started.
  EXPECT_EQ(s.StartCoroutine(s.Ticker()), 0u);
}

TEST(Routine, StopAllFromInsideItsOwnRoutineIsSafe) {
  struct SelfStopper : engine::Behaviour {
    int after = 0;
    Routine Run() {
      co_await engine::NextFrame{};
      gameObject().SetActive(false);  // stops this very routine while it runs
      // Still reached, because a coroutine runs on to its next suspension point. The second
      // increment is not, so the final count is 1.
      ++after;
      co_await engine::NextFrame{};
      ++after;
    }
  };
  Engine world;
  auto& s = world.CreateObject("s").AddComponent<SelfStopper>();
  s.StartCoroutine(s.Run());
  for (int i = 0; i < 3; ++i) world.Step(0.01f);
  EXPECT_EQ(s.after, 1);
}

}  // namespace
