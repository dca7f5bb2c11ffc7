#pragma once
// The speakers, through SDL's audio device. SDL's thread pulls mono samples from a lock-free
// queue that the main thread tops up each frame to about 60 ms ahead, enough to ride out a
// slow frame without crackling and little enough that a shot is heard with its flash.

#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioRingBuffer.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr float kTargetLatency = 0.06f;  // seconds queued ahead of the speakers
  static constexpr int kPreferredRate = 48000;    // Hz

  // Opens the default output device; nullptr and a message naming what failed when it can't
  // (no audio driver, no device). The caller falls back to a NullAudioDevice.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  int sampleRate() const override { return rate_; }
  int channels() const { return channels_; }
  int FramesWanted(float deltaTime) override;
  void Submit(std::span<const float> samples) override;

  size_t queuedFrames() const { return queue_.size(); }
  // Device callbacks that found the queue short and played silence for the rest.
  long long underruns() const { return underruns_.load(std::memory_order_relaxed); }

 private:
  SdlAudioDevice();
  static void SDLCALL Callback(void* self, Uint8* stream, int length);
  void Fill(float* out, int frames);

  SDL_AudioDeviceID id_ = 0;
  int rate_ = kPreferredRate;
  int channels_ = 2;
  AudioRingBuffer queue_;
  std::vector<float> mono_;  // the callback's scratch, sized once
  std::atomic<long long> underruns_{0};
};

}  // namespace engine
