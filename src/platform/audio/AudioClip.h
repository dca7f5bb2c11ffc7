#pragma once
// A sound as samples: mono floats at a sample rate, shared by every source that plays it.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A rate that is not positive, or samples that are not finite numbers, are logged and
  // replaced (silence), so a bad clip is heard as nothing rather than as a crash or a screech.
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  static std::shared_ptr<AudioClip> Make(std::string name, std::vector<float> samples,
                                         int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
  }

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  float length() const { return static_cast<float>(samples_.size()) / sampleRate_; }  // seconds
  // The largest magnitude of its samples: no interpolation between them goes past it.
  float peak() const { return peak_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  float peak_ = 0.0f;
};

}  // namespace engine
