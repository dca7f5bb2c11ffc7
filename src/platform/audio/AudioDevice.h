#pragma once
// Where mixed sound goes: the speakers through SDL, or nowhere (headless). The mixer asks how
// much to mix each frame, so the device decides how fast playback moves.

#include <span>

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int sampleRate() const = 0;  // Hz of the mono stream the mixer produces
  // Sample frames to mix now, after `deltaTime` seconds of game time.
  virtual int FramesWanted(float deltaTime) = 0;
  // Takes mixed mono samples in [-1, 1].
  virtual void Submit(std::span<const float> samples) = 0;
};

}  // namespace engine
