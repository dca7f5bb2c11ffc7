/*
 * Repairs a clip's samples once, at construction, so that later readers find a positive rate,
 * finite samples and a matching peak.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr int kFallbackRate = 22050;  // Hz; only stands in for a rate that was not given
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  if (sampleRate_ <= 0) {
    Log::Line("AudioClip '" + name_ + "': sample rate must be positive, got " +
              std::to_string(sampleRate_) + "; the clip is silent");
    // length() divides by the rate, so it cannot stay 0; with no samples the length is 0.
    sampleRate_ = kFallbackRate;
    samples_.clear();
  }
  int bad = 0;
  for (float& s : samples_) {
    if (!std::isfinite(s)) {
      s = 0.0f;
      ++bad;
    }
    // Measured after the repair: -0.8, NaN, 0.5 gives 0.8.
    peak_ = std::max(peak_, std::fabs(s));
  }
  if (bad > 0)
    Log::Line("AudioClip '" + name_ + "': " + std::to_string(bad) +
              " samples were not finite numbers and are silent");
}

}  // namespace engine
