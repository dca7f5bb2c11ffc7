// The start-up synthesiser: lengths, pitch, envelopes, noise colour and determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Synth.h"

namespace {

using engine::NoiseSettings;
using engine::Synth;
using engine::ToneSettings;
using engine::Waveform;

// Judges generated sound by measuring it: Peak for level, UpwardCrossings for pitch, Roughness for
// how bright a noise is. The tests fill in a settings struct, let a Synth render it and check the
// samples, mostly within tolerances. The tune test chains the steps from single notes to a
// finished clip. Peak cuts its range at the vector's end, so the defaults cover the whole sound,
// and an empty range gives 0.
float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

// Counts one crossing per period of a simple wave. A rise from exactly 0 does not count, since the
// earlier sample must be below zero. Unlike in Peak, the end is not clamped, so it must not exceed
// the size.
int UpwardCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f;
  return n;
}

// Sum of squared steps: high for hiss, low for a thud.
double Roughness(const std::vector<float>& s) {
  // Not divided by the length, so only sounds of equal length compare fairly.
  double sum = 0.0;
  for (size_t i = 1; i < s.size(); ++i) sum += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  return sum;
}

class Waves : public ::testing::TestWithParam<Waveform> {};

TEST_P(Waves, ToneHasItsLengthPitchAndPeakAndStartsAndEndsSilent) {
  Synth synth(22050);
  ToneSettings tone;
  tone.waveform = GetParam();
  tone.startHz = 441.0f;
  tone.seconds = 0.5f;
  tone.volume = 0.6f;
  const auto s = synth.Tone(tone);
  ASSERT_EQ(s.size(), 11025u);
  EXPECT_LE(Peak(s), 0.6f + 1e-6f);
  EXPECT_GT(Peak(s), 0.5f);
  EXPECT_NEAR(UpwardCrossings(s, 0, s.size()), 220, 2);  // 441 Hz for half a second
  EXPECT_LT(std::fabs(s.front()), 0.01f);
  EXPECT_LT(std::fabs(s.back()), 0.01f);  // no click when the clip ends
}

INSTANTIATE_TEST_SUITE_P(AllWaveforms, Waves,
                         ::testing::Values(Waveform::Sine, Waveform::Square, Waveform::Saw,
                                           Waveform::Triangle));

TEST(Synth, SweepRisesFromStartToEndPitch) {
  Synth synth(22050);
  ToneSettings tone;
  tone.startHz = 200.0f;
  tone.endHz = 800.0f;
  tone.seconds = 1.0f;
  const auto s = synth.Tone(tone);
  const size_t tenth = s.size() / 10;
  // These counts fit a sweep by equal ratios: midway through the first tenth it is at 200 *
  // 4^0.05, about 214 Hz, which gives 21 periods in 0.1 s.
  EXPECT_NEAR(UpwardCrossings(s, 0, tenth), 21, 2);  // about 215 Hz in the first tenth
  EXPECT_NEAR(UpwardCrossings(s, s.size() - tenth, s.size()), 75, 4);  // about 750 Hz at the end
}

TEST(Synth, EnvelopeHoldsTheSustainLevel) {
  Synth synth(22050);
  ToneSettings tone;
  tone.seconds = 1.0f;
  tone.volume = 1.0f;
  tone.envelope = {0.01f, 0.05f, 0.5f, 0.1f};
  const auto s = synth.Tone(tone);
  EXPECT_NEAR(Peak(s, 0, synth.SamplesFor(0.02f)), 1.0f, 0.05f);  // the attack's top
  // This window keeps clear of the moving parts of the envelope at both ends.
  EXPECT_NEAR(Peak(s, synth.SamplesFor(0.3f), synth.SamplesFor(0.8f)), 0.5f, 0.01f);
}

TEST(Synth, NoiseIsTheSameForASeedAndTheFilterDarkensIt) {
  Synth synth;
  NoiseSettings hiss;
  hiss.seconds = 0.2f;
  const auto a = synth.Noise(hiss);
  // The same Synth is used twice, so a call must not carry noise state over to the next.
  EXPECT_EQ(a, synth.Noise(hiss));
  EXPECT_GT(Peak(a), 0.3f);

  NoiseSettings other = hiss;
  other.seed = 2;
  EXPECT_NE(a, synth.Noise(other));

  NoiseSettings thud = hiss;
  thud.startCutoffHz = 400.0f;
  thud.endCutoffHz = 100.0f;
  const auto b = synth.Noise(thud);
  // Silence would pass the roughness check below, so it is ruled out first.
  EXPECT_GT(Peak(b), 0.0f);
  EXPECT_LT(Roughness(b), Roughness(a) / 10.0);
}

TEST(Synth, ConcatMixAndNormalizeBuildATune) {
  Synth synth(8000);
  ToneSettings note;
  note.seconds = 0.25f;
  std::vector<Synth::Samples> notes;
  for (int n : {60, 64, 67, 72}) {
    note.startHz = Synth::NoteHz(n);
    notes.push_back(synth.Tone(note));
  }
  auto tune = Synth::Concat(notes);
  EXPECT_EQ(tune.size(), 8000u);
  ToneSettings low;
  low.waveform = Waveform::Triangle;
  low.startHz = Synth::NoteHz(36);
  low.seconds = 1.5f;
  const auto bass = synth.Tone(low);
  synth.MixInto(tune, bass, 0.5f);
  // The bass enters at 0.5 s, sample 4000, and lasts 12000 samples, so the tune grows from 8000 to
  // 16000: the 2 s checked at the end.
  EXPECT_EQ(tune.size(), 4000u + bass.size());  // grew to hold the bass
  Synth::Normalize(tune, 0.8f);
  EXPECT_FLOAT_EQ(Peak(tune), 0.8f);
  auto clip = synth.MakeClip("fight", tune);
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);
}

TEST(Synth, NoteHzIsEqualTempered) {
  EXPECT_FLOAT_EQ(Synth::NoteHz(69), 440.0f);
  EXPECT_FLOAT_EQ(Synth::NoteHz(81), 880.0f);
  // Nine semitones below 440 Hz: 440 * 2^(-9/12).
  EXPECT_NEAR(Synth::NoteHz(60), 261.626f, 1e-3f);
}

}  // namespace
