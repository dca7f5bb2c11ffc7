/*
 * Turns game time into whole frames and carries the fraction forward, so rounding does not make
 * playback drift.
 */
#include "platform/audio/NullAudioDevice.h"

#include <cmath>

namespace engine {

NullAudioDevice::NullAudioDevice(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

int NullAudioDevice::FramesWanted(float deltaTime) {
  // Negated so that NaN is turned away too; once added to owed_ it would stay there.
  if (!(deltaTime > 0.0f)) return 0;
  owed_ += static_cast<double>(deltaTime) * sampleRate_;
  const double whole = std::floor(owed_);
  owed_ -= whole;
  return static_cast<int>(whole);
}

void NullAudioDevice::Submit(std::span<const float> samples) {
  lastBlock_.assign(samples.begin(), samples.end());
  framesSubmitted_ += static_cast<long long>(samples.size());
}

}  // namespace engine
