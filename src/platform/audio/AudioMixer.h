#pragma once
// Mixes every playing AudioSource into one mono stream for the output device, at the end of
// each frame, and moves playback on by as much as it mixed. The sum is soft-limited below
// -3 dBFS, so many sources at once get louder smoothly instead of clipping harshly, and the
// output always leaves headroom.

#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class AudioSource;

class AudioMixer : public EngineSystem {
 public:
  // The loudest sample the mix ever puts out: -3 dBFS.
  static constexpr float kCeiling = 0.7071f;

  // Without a device the mixer uses a NullAudioDevice: silent, moving by game time.
  explicit AudioMixer(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioMixer() override;

  void OnFrameEnd() override;

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);  // [Limit: 0..1]
  AudioDevice& device() { return *device_; }
  size_t sourceCount() const { return sources_.size(); }

  // Mixes the next out.size() frames of every playing source into out (overwritten) and
  // moves them on; the device's FramesWanted decides the size each frame.
  void Mix(std::span<float> out);
  // The limiter: unchanged up to the knee, then bends toward ±kCeiling without reaching past.
  static float Limit(float sample);

 private:
  friend class AudioSource;
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  // A source that starts something joins those mixed; it leaves once it has nothing left.
  void Wake(AudioSource& source);

  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;  // in the order they were registered
  // The registered sources that may be sounding, in the same order: a crowd's silent sources
  // cost the mix nothing, and the sum of the others adds up as it always did.
  std::vector<AudioSource*> sounding_;
  unsigned long long registered_ = 0;  // registrations so far: the next one's place in order
  std::vector<float> block_;
  bool blockSilent_ = false;  // block_ holds nothing but silence: mixed with nothing sounding
  float masterVolume_ = 1.0f;
};

}  // namespace engine
