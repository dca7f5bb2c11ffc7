// The output side: the lock-free queue between the main thread and the device's thread, and
// SDL's device (on SDL's dummy driver, which consumes samples in real time without a card).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioRingBuffer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"

namespace {

using engine::AudioRingBuffer;

// Checks the output path from the bottom up: the ring on one thread, where each count can be
// predicted, then between two threads, then the devices that say how many frames they want. The
// ring tests write ascending numbers, so a lost or swapped sample shows as a wrong value. The SDL
// test goes round the feeding cycle: ask FramesWanted, Submit that many samples, ask again, let
// the queue drain.
TEST(AudioRingBuffer, TakesWhatFitsAndGivesItBackInOrderAcrossTheWrap) {
  AudioRingBuffer ring(6);  // becomes 8
  ASSERT_EQ(ring.capacity(), 8u);
  std::vector<float> in(10);
  std::iota(in.begin(), in.end(), 0.0f);
  EXPECT_EQ(ring.Write(in), 8u);
  std::vector<float> out(5);
  EXPECT_EQ(ring.Read(out), 5u);
  EXPECT_EQ(out, (std::vector<float>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ring.Write(std::span<const float>(in).subspan(8)), 2u);  // wraps
  std::vector<float> rest(10);
  // Three samples left from the first write and the two wrapped ones make 5; a read asking for
  // more than is there comes back short.
  EXPECT_EQ(ring.Read(rest), 5u);
  EXPECT_EQ(std::vector<float>(rest.begin(), rest.begin() + 5),
            (std::vector<float>{5, 6, 7, 8, 9}));
  EXPECT_EQ(ring.size(), 0u);
}

// Chunks of 37 and 53 do not divide 256, so the wrap falls at changing places within the writes
// and reads.
TEST(AudioRingBuffer, ProducerAndConsumerThreadsLoseAndReorderNothing) {
  AudioRingBuffer ring(256);
  // Floats hold integers exactly up to 2^24, so values below 200000 can be compared with ==.
  constexpr int kCount = 200000;
  std::thread producer([&] {
    std::vector<float> chunk(37);
    for (int next = 0; next < kCount;) {
      size_t n = 0;
      for (; n < chunk.size() && next + static_cast<int>(n) < kCount; ++n)
        chunk[n] = static_cast<float>(next + static_cast<int>(n));
      const size_t taken = ring.Write(std::span<const float>(chunk.data(), n));
      // Moves on only by what was taken; the next round builds its chunk again from there.
      next += static_cast<int>(taken);
      if (taken == 0) std::this_thread::yield();
    }
  });
  int expected = 0;
  bool inOrder = true;
  std::vector<float> out(53);
  while (expected < kCount) {
    const size_t got = ring.Read(out);
    // Only noted here: leaving the loop early would destroy a thread not yet joined, which ends
    // the program.
    for (size_t i = 0; i < got; ++i) inOrder &= out[i] == static_cast<float>(expected++);
    if (got == 0) std::this_thread::yield();
  }
  producer.join();
  EXPECT_TRUE(inOrder);
}

TEST(NullAudioDevice, AsksForGameTimeWorthOfFramesWithoutDrift) {
  engine::NullAudioDevice device(48000);
  long long total = 0;
  for (int i = 0; i < 600; ++i) total += device.FramesWanted(1.0f / 60.0f);
  EXPECT_NEAR(static_cast<double>(total), 480000.0, 1.0);  // 10 s
  EXPECT_EQ(device.FramesWanted(0.0f), 0);
}

// Points SDL at its dummy driver for one test and puts the environment back afterwards.
class DummyAudioDriver {
 public:
  DummyAudioDriver() {
    // Copied at once, because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~DummyAudioDriver() {
    if (old_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }
  }

 private:
  std::string old_;
};

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndKeepsItsQueueNearTheTarget) {
  // Declared before the device, so the variable is set when Open runs and restored only after the
  // device is gone.
  DummyAudioDriver driver;
  std::string error;
  auto device = engine::SdlAudioDevice::Open(error);
  if (!device) GTEST_SKIP() << "no SDL audio here: " << error;
  ASSERT_GT(device->sampleRate(), 0);
  const int wanted = device->FramesWanted(1.0f / 60.0f);
  EXPECT_NEAR(wanted, engine::SdlAudioDevice::kTargetLatency * device->sampleRate(), 600);
  device->Submit(std::vector<float>(static_cast<size_t>(wanted), 0.25f));
  EXPECT_LT(device->FramesWanted(1.0f / 60.0f), wanted);  // what is queued counts
  // The device's thread drains the queue; give it up to two seconds.
  for (int i = 0; i < 200 && device->queuedFrames() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(device->queuedFrames(), 0u);
  EXPECT_EQ(device->FramesWanted(1.0f / 60.0f), wanted);
}

}  // namespace
