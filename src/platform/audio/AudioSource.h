#pragma once
// A sound player on a scene object: one clip at a time from its start, plus overlapping
// one-shots. The engine's AudioMixer moves it on and mixes it (without one, a started source
// never ends); each start is a trace event.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace engine {

class AudioMixer;

class AudioSource : public Component {
 public:
  static constexpr float kMaxPitch = 3.0f;
  // Overlapping one-shots per source; a further one replaces the oldest, so rapid fire
  // cannot pile up voices without bound.
  static constexpr int kMaxOneShots = 16;
  // A sound cut short (Stop, a restart, a one-shot pushed out) fades out over this long
  // instead of stopping dead, which would click.
  static constexpr float kCutFadeSeconds = 0.008f;

  std::shared_ptr<const AudioClip> clip;  ///< What Play() plays.
  float volume = 1.0f;                    ///< [Limit: 0..1]
  float pitch = 1.0f;  ///< Playback rate: 2 plays an octave up in half the time. [Limit: 0..3]
  bool loop = false;   ///< Read while playing: clearing it lets the clip run out.
  bool mute = false;   ///< Silent, but time goes on.
  /// A second gain that the mix sets by itself (music dipped under a cue), so the volume the
  /// game chose stays as it was. [Limit: 0..1]
  float duck = 1.0f;
  // The trace kind of every start: "sound", or "music" on the source that plays music.
  std::string traceKind = "sound";

  // Starts `clip` from its beginning, cutting what Play started before (one-shots go on).
  // On a source that is switched off, or its object inactive, nothing happens; without a clip
  // the call is logged once and ignored.
  void Play();
  // Plays a clip over whatever is playing, at volume × volumeScale, once.
  void PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  bool isPlaying() const { return playing_ || !oneShots_.empty(); }
  // Sounds that were cut short and are still fading out.
  bool fadingOut() const { return !fading_.empty(); }
  // Seconds into the clip that Play started.
  float time() const;
  void SetTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioMixer;
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in the clip's samples
    float gain = 1.0f;
  };
  struct Fading {
    Voice voice;
    bool looping = false;
    float left = kCutFadeSeconds;  // seconds of the fade still to play
  };

  // The most the voices rendered can have added to any one sample: the sum of each audible
  // voice's gain times its clip's peak, with the number of voices, whose roundings it omits.
  struct Reach {
    double sum = 0.0;
    int voices = 0;
    void Add(float gain, const AudioClip& clip) {
      sum += static_cast<double>(gain) * clip.peak();
      ++voices;
    }
  };

  // A block being mixed, never cleared first: its first `summed` samples hold the sum of the
  // voices so far, and a voice reaching past them writes over what was left there, as though
  // adding to silence. Every voice covers the block from its start on.
  struct Block {
    std::span<float> samples;
    size_t summed = 0;
  };

  // Adds the next out.samples.size() frames at outputRate into out and moves on; adds to reach
  // what it may have added.
  void Render(Block& out, int outputRate, float masterGain, Reach& reach);
  // False once a voice that does not loop has played to its end.
  static bool RenderVoice(Voice& voice, bool looping, Block& out, double step, float gain,
                          bool audible);
  void RenderFades(Block& out, int outputRate, float gain, bool audible, Reach& reach);
  void FadeOut(Voice voice, bool looping);
  bool CanStart(const AudioClip* what);
  void TraceStart(const AudioClip& what) const;

  Voice main_;
  bool playing_ = false;
  std::vector<Voice> oneShots_;
  std::vector<Fading> fading_;
  std::vector<float> scratch_;
  AudioMixer* mixer_ = nullptr;
  unsigned long long order_ = 0;  // its place among the mixer's sources
  bool sounding_ = false;         // among those the mixer mixes
  bool reportedNoClip_ = false;
};

}  // namespace engine
