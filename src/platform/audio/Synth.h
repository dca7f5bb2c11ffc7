#pragma once
// Makes the game's sounds at start-up, without asset files: tones with pitch sweeps, noise
// bursts, ADSR envelopes, and segments joined end to end or layered. The same settings always
// give the same samples (noise comes from a seeded generator), so runs stay reproducible.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle };

// Attack, decay and release in seconds; sustain is a level. A segment shorter than
// attack + decay + release squeezes all three in proportion, so it still starts and ends at 0.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;  ///< [Limit: 0..1]
  float release = 0.01f;
};

struct ToneSettings {
  Waveform waveform = Waveform::Sine;
  float startHz = 440.0f;
  float endHz = 0.0f;  ///< Sweeps to this pitch over the tone; 0 keeps startHz.
  float seconds = 0.2f;
  float volume = 0.5f;  ///< Peak level. [Limit: 0..1]
  float duty = 0.5f;    ///< Square waves: the part of a cycle that is high.
  Envelope envelope;
};

struct NoiseSettings {
  float seconds = 0.1f;
  float volume = 0.5f;
  // A low-pass that sweeps from start to end: low values thud, high values hiss. 0 = no filter.
  float startCutoffHz = 0.0f;
  float endCutoffHz = 0.0f;
  uint32_t seed = 1;  ///< Another seed, another burst of the same colour.
  Envelope envelope;
};

class Synth {
 public:
  using Samples = std::vector<float>;
  static constexpr int kDefaultRate = 22050;  // Hz; plenty for synthesised effects on a phone

  explicit Synth(int sampleRate = kDefaultRate);
  int sampleRate() const { return sampleRate_; }
  size_t SamplesFor(float seconds) const;

  Samples Tone(const ToneSettings& tone) const;
  Samples Noise(const NoiseSettings& noise) const;
  Samples Silence(float seconds) const;

  // Segments one after another.
  static Samples Concat(std::span<const Samples> parts);
  // `layer` added onto `base` from `atSeconds` on, times `gain`; base grows to fit.
  void MixInto(Samples& base, std::span<const float> layer, float atSeconds = 0.0f,
               float gain = 1.0f) const;
  // Scales so the loudest sample is `peak` (a silent segment stays silent).
  static void Normalize(Samples& samples, float peak);

  // Equal-tempered pitch of a MIDI note number (69 is A at 440 Hz).
  static float NoteHz(int midiNote);

  std::shared_ptr<AudioClip> MakeClip(std::string name, Samples samples) const;

 private:
  float EnvelopeAt(const Envelope& e, double t, double length) const;
  int sampleRate_;
};

}  // namespace engine
