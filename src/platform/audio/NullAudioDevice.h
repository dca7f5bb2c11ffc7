#pragma once
// The headless device: no sound, but playback moves by game time, so sources end when their
// clips would have ended. Keeps the last mixed block for tests.

#include <vector>

#include "platform/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
 public:
  static constexpr int kDefaultRate = 48000;  // Hz; what a desktop device usually runs at
  explicit NullAudioDevice(int sampleRate = kDefaultRate);

  int sampleRate() const override { return sampleRate_; }
  int FramesWanted(float deltaTime) override;
  void Submit(std::span<const float> samples) override;

  const std::vector<float>& lastBlock() const { return lastBlock_; }
  long long framesSubmitted() const { return framesSubmitted_; }

 private:
  int sampleRate_;
  double owed_ = 0.0;  // fraction of a frame carried to the next call
  std::vector<float> lastBlock_;
  long long framesSubmitted_ = 0;
};

}  // namespace engine
