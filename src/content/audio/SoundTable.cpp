#include "content/audio/SoundTable.h"

#include <span>
#include <string>

#include "content/audio/MixLevels.h"
#include "platform/audio/Synth.h"

namespace content {
namespace {

using engine::Envelope;
using engine::NoiseSettings;
using engine::Synth;
using engine::ToneSettings;
using engine::Waveform;
using Samples = Synth::Samples;

// ---- cues ----

// A soft blip; nothing asks for index 0, but a caller that did would hear something harmless.
Samples Spare(const Synth& synth) {
  return synth.Tone(
      {.waveform = Waveform::Sine, .startHz = 660.0f, .seconds = 0.08f, .envelope = {}});
}

// A falling groan over a thud: the fighter is down.
Samples Death(const Synth& synth) {
  Samples groan = synth.Tone({.waveform = Waveform::Saw,
                              .startHz = 392.0f,
                              .endHz = 70.0f,
                              .seconds = 1.1f,
                              .envelope = {.attack = 0.01f, .release = 0.4f}});
  const Samples thud = synth.Noise({.seconds = 0.35f,
                                    .startCutoffHz = 600.0f,
                                    .endCutoffHz = 80.0f,
                                    .seed = 11,
                                    .envelope = {.attack = 0.002f, .release = 0.3f}});
  synth.MixInto(groan, thud, 0.0f, 0.8f);
  return groan;
}

// A rising major arpeggio that lands on a held top note: the wave is won.
Samples Win(const Synth& synth) {
  constexpr int kNotes[] = {72, 76, 79, 84};  // C E G C
  constexpr float kStep = 0.12f;              // seconds per arpeggio note
  constexpr float kHold = 0.6f;               // the last note rings on
  Samples out;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    synth.MixInto(out,
                  synth.Tone({.waveform = Waveform::Square,
                              .startHz = Synth::NoteHz(kNotes[i]),
                              .seconds = last ? kHold : kStep * 1.5f,
                              .duty = 0.25f,
                              .envelope = {.attack = 0.005f, .release = last ? 0.35f : 0.05f}}),
                  i * kStep);
  }
  return out;
}

// Three ticks a second apart and a higher go, in step with the 4-second countdown's 3, 2, 1.
Samples Countdown(const Synth& synth) {
  const ToneSettings tick{
      .waveform = Waveform::Square, .startHz = 880.0f, .seconds = 0.15f, .envelope = {}};
  const ToneSettings go{.waveform = Waveform::Square,
                        .startHz = 1760.0f,
                        .seconds = 0.45f,
                        .envelope = {.attack = 0.005f, .release = 0.2f}};
  Samples out;
  for (int second = 0; second < 3; ++second) synth.MixInto(out, synth.Tone(tick), second * 1.0f);
  synth.MixInto(out, synth.Tone(go), 3.0f);
  return out;
}

// Short and dry, so quick taps never blur together.
Samples Click(const Synth& synth) {
  return synth.Tone({.waveform = Waveform::Square,
                     .startHz = 1200.0f,
                     .endHz = 900.0f,
                     .seconds = 0.045f,
                     .volume = 0.4f,
                     .envelope = {.attack = 0.001f, .release = 0.02f}});
}

// A two-note chime: look here.
Samples Attention(const Synth& synth) {
  const Envelope ring{.attack = 0.005f, .decay = 0.05f, .sustain = 0.6f, .release = 0.15f};
  Samples out = synth.Tone({.waveform = Waveform::Sine,
                            .startHz = Synth::NoteHz(81),
                            .seconds = 0.14f,
                            .envelope = ring});
  synth.MixInto(out,
                synth.Tone({.waveform = Waveform::Sine,
                            .startHz = Synth::NoteHz(88),
                            .seconds = 0.3f,
                            .envelope = ring}),
                0.12f);
  return out;
}

// ---- tunes ----

constexpr int kRest = -1;

struct Note {
  int midi;  // kRest for a pause
  float beats;
};

struct Voice {
  Waveform waveform;
  float volume;
  float duty;
  std::span<const Note> notes;
};

// Every voice of a tune spans the same number of beats, and every note fades in and out, so the
// end joins the start without a click.
Samples Tune(const Synth& synth, float beatsPerMinute, std::span<const Voice> voices) {
  const float beat = 60.0f / beatsPerMinute;
  Samples out;
  for (const Voice& voice : voices) {
    std::vector<Samples> parts;
    for (const Note& note : voice.notes) {
      const float seconds = note.beats * beat;
      if (note.midi == kRest) {
        parts.push_back(synth.Silence(seconds));
        continue;
      }
      parts.push_back(synth.Tone({.waveform = voice.waveform,
                                  .startHz = Synth::NoteHz(note.midi),
                                  .seconds = seconds,
                                  .volume = voice.volume,
                                  .duty = voice.duty,
                                  .envelope = {.attack = 0.01f, .release = 0.05f}}));
    }
    synth.MixInto(out, Synth::Concat(parts));
  }
  return out;
}

// Home: unhurried A minor over a walking bass, 16 beats at 96 per minute (10 seconds).
constexpr Note kHomeLead[] = {
    {69, 1}, {72, 1}, {76, 2}, {74, 1}, {72, 1}, {71, 2},
    {69, 1}, {67, 1}, {69, 1}, {72, 1}, {71, 2}, {kRest, 2},
};
constexpr Note kHomeBass[] = {
    {45, 2}, {52, 2}, {41, 2}, {48, 2}, {43, 2}, {50, 2}, {40, 2}, {47, 2},
};

// Fight: driving E minor, 16 beats at 150 per minute (6.4 seconds), eighth-note bass.
constexpr Note kFightLead[] = {
    {76, 0.5f}, {76, 0.5f}, {79, 1},    {76, 0.5f}, {74, 0.5f}, {71, 1},
    {72, 0.5f}, {74, 0.5f}, {76, 1},    {kRest, 1}, {76, 0.5f}, {79, 0.5f},
    {81, 1},    {79, 0.5f}, {76, 0.5f}, {74, 1},    {71, 2},    {kRest, 2},
};
constexpr Note kFightBass[] = {
    {40, 0.5f}, {40, 0.5f}, {52, 0.5f}, {40, 0.5f}, {40, 0.5f}, {40, 0.5f}, {52, 0.5f}, {40, 0.5f},
    {36, 0.5f}, {36, 0.5f}, {48, 0.5f}, {36, 0.5f}, {36, 0.5f}, {36, 0.5f}, {48, 0.5f}, {36, 0.5f},
    {38, 0.5f}, {38, 0.5f}, {50, 0.5f}, {38, 0.5f}, {38, 0.5f}, {38, 0.5f}, {50, 0.5f}, {38, 0.5f},
    {35, 0.5f}, {35, 0.5f}, {47, 0.5f}, {35, 0.5f}, {35, 0.5f}, {35, 0.5f}, {47, 0.5f}, {35, 0.5f},
};

Samples HomeMusic(const Synth& synth) {
  const Voice voices[] = {
      {Waveform::Triangle, 0.5f, 0.5f, kHomeLead},
      {Waveform::Sine, 0.5f, 0.5f, kHomeBass},
  };
  return Tune(synth, 96.0f, voices);
}

Samples FightMusic(const Synth& synth) {
  const Voice voices[] = {
      {Waveform::Square, 0.35f, 0.25f, kFightLead},
      {Waveform::Saw, 0.4f, 0.5f, kFightBass},
  };
  return Tune(synth, 150.0f, voices);
}

using Maker = Samples (*)(const Synth&);

struct Entry {
  const char* name;  // the clip's name in the trace
  Maker make;
  float peak;
};

// In sound-index order.
constexpr Entry kTable[kSoundCount] = {
    {"spare", Spare, kCuePeak},      {"death", Death, kCuePeak},
    {"win", Win, kCuePeak},          {"countdown", Countdown, kCuePeak},
    {"home", HomeMusic, kMusicPeak}, {"fight", FightMusic, kMusicPeak},
    {"click", Click, kCuePeak},      {"attention", Attention, kCuePeak},
};

std::vector<std::shared_ptr<const engine::AudioClip>> MakeAll() {
  const Synth synth;
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  for (const Entry& entry : kTable) {
    Samples samples = entry.make(synth);
    Synth::Normalize(samples, entry.peak);
    clips.push_back(synth.MakeClip(entry.name, std::move(samples)));
  }
  return clips;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::AudioClip>>& SoundClips() {
  static const auto kClips = MakeAll();
  return kClips;
}

}  // namespace content
