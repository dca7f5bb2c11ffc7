/*
 * Computes sounds sample by sample from their settings into plain float buffers, which can then be
 * joined, layered and scaled before MakeClip wraps them as a clip. Durations and offsets in
 * seconds become sample counts in SamplesFor; pitch and filter cutoff both glide through SweepHz,
 * and tones and noise share one envelope. No call leaves state behind, so equal settings give
 * equal samples. Buffers carry no rate of their own, so those combined must come from the same
 * rate.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Wave(Waveform waveform, double phase, float duty) {  // phase in [0, 1)
  switch (waveform) {
    case Waveform::Sine:
      return std::sin(kTwoPi * phase);
    case Waveform::Square:
      return phase < std::clamp(duty, 0.01f, 0.99f) ? 1.0 : -1.0;
    case Waveform::Saw:
      return 2.0 * phase - 1.0;
    case Waveform::Triangle:
      // Rises from -1 at phase 0 to 1 at 0.5, then falls back, so the two halves meet without a
      // jump.
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
  }
  return 0.0;
}

// Negative, NaN and infinite settings all become 0, so the code after it needs no checks of its
// own.
double Positive(float value) {
  return std::isfinite(value) ? std::max(0.0f, value) : 0.0;
}

// Pitch at a fraction of a sweep: even steps in musical pitch, not in Hz, as ears hear it.
double SweepHz(double start, double end, double fraction) {
  // An end of 0 means no sweep. From a start of 0 there is no ratio to raise to a power, so the
  // next case climbs evenly in Hz.
  if (end <= 0.0 || end == start) return start;
  if (start <= 0.0) return end * fraction;
  // From 200 to 800 Hz, halfway is 400: one octave in each half.
  return start * std::pow(end / start, fraction);
}

// xorshift32: small, fast, and the same on every platform.
struct NoiseSource {
  uint32_t state;
  // A state of 0 would stay 0 through every shift and xor, so a zero seed is swapped for a fixed
  // one.
  explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;  // [-1, 1)
  }
};

}  // namespace

Synth::Synth(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : kDefaultRate) {}

size_t Synth::SamplesFor(float seconds) const {
  // Rounded, not cut: 0.01f lies just under 0.01, and at 48000 Hz truncation would give 479
  // samples instead of 480.
  return static_cast<size_t>(std::lround(Positive(seconds) * sampleRate_));
}

float Synth::EnvelopeAt(const Envelope& e, double t, double length) const {
  double attack = Positive(e.attack), decay = Positive(e.decay), release = Positive(e.release);
  const double total = attack + decay + release;
  // Stages too long for the sound shrink in proportion: 0.1, 0.1 and 0.2 s in a 0.2 s sound become
  // 0.05, 0.05 and 0.1. Release therefore starts where decay ends, at the sustain level.
  if (total > length && total > 0.0) {
    const double squeeze = length / total;
    attack *= squeeze;
    decay *= squeeze;
    release *= squeeze;
  }
  const double sustain = std::clamp(static_cast<double>(e.sustain), 0.0, 1.0);
  double level = sustain;
  // A stage of zero length fails its test, so it is never divided by.
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  }
  const double untilEnd = length - t;
  if (release > 0.0 && untilEnd < release) level *= std::max(0.0, untilEnd / release);
  return static_cast<float>(level);
}

Synth::Samples Synth::Tone(const ToneSettings& tone) const {
  Samples out(SamplesFor(tone.seconds));
  // Taken from the rounded sample count, not from the setting, so the envelope and sweep end with
  // the buffer.
  const double length = static_cast<double>(out.size()) / sampleRate_;
  const double volume = std::clamp(static_cast<double>(tone.volume), 0.0, 1.0);
  const double start = Positive(tone.startHz), end = Positive(tone.endHz);
  double phase = 0.0;  // accumulated, so a sweep never jumps
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    const double hz = SweepHz(start, end, length > 0.0 ? t / length : 0.0);
    out[i] = static_cast<float>(Wave(tone.waveform, phase, tone.duty) * volume *
                                EnvelopeAt(tone.envelope, t, length));
    phase += hz / sampleRate_;
    // Keeps the phase in the range Wave expects, even after a step of more than one cycle.
    phase -= std::floor(phase);
  }
  return out;
}

Synth::Samples Synth::Noise(const NoiseSettings& noise) const {
  Samples out(SamplesFor(noise.seconds));
  const double length = static_cast<double>(out.size()) / sampleRate_;
  const double volume = std::clamp(static_cast<double>(noise.volume), 0.0, 1.0);
  const double start = Positive(noise.startCutoffHz), end = Positive(noise.endCutoffHz);
  NoiseSource source(noise.seed);
  double filtered = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    double sample = source.Next();
    // A start cutoff of 0 leaves the noise unfiltered, whatever the end cutoff is.
    if (start > 0.0) {
      // One-pole low-pass; its coefficient follows the cutoff of this instant.
      const double cutoff = SweepHz(start, end, length > 0.0 ? t / length : 0.0);
      // At 1000 Hz and a 48000 Hz rate this is about 0.12, so the output moves about an eighth of
      // the way to each new sample; a lower cutoff moves it less and sounds duller.
      const double a = 1.0 - std::exp(-kTwoPi * cutoff / sampleRate_);
      filtered += a * (sample - filtered);
      sample = filtered;
    }
    out[i] = static_cast<float>(sample * volume * EnvelopeAt(noise.envelope, t, length));
  }
  return out;
}

Synth::Samples Synth::Silence(float seconds) const {
  return Samples(SamplesFor(seconds), 0.0f);
}

Synth::Samples Synth::Concat(std::span<const Samples> parts) {
  Samples out;
  size_t total = 0;
  for (const Samples& p : parts) total += p.size();
  out.reserve(total);
  for (const Samples& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void Synth::MixInto(Samples& base, std::span<const float> layer, float atSeconds,
                    float gain) const {
  const size_t offset = SamplesFor(atSeconds);
  // Grows base with silence when the layer runs past its end. The layer must not be a view of
  // base, whose storage this may move.
  if (base.size() < offset + layer.size()) base.resize(offset + layer.size(), 0.0f);
  for (size_t i = 0; i < layer.size(); ++i) base[offset + i] += layer[i] * gain;
}

void Synth::Normalize(Samples& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale from and stays as it is.
  if (loudest <= 0.0f) return;
  // Quiet sounds are raised as well as loud ones lowered: a loudest sample of 0.5 with a peak of
  // 0.8 scales by 1.6.
  const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
  for (float& s : samples) s *= scale;
}

float Synth::NoteHz(int midiNote) {
  // Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880.
  return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

std::shared_ptr<AudioClip> Synth::MakeClip(std::string name, Samples samples) const {
  return AudioClip::Make(std::move(name), std::move(samples), sampleRate_);
}

}  // namespace engine
