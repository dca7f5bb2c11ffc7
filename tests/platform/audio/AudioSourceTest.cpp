// Playback of audio sources through the mixer on the headless device: how long clips play at
// a pitch, looping, stopping, the trace of every start, and the mixed signal itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::NullAudioDevice;

constexpr int kRate = 8000;  // Hz; small blocks keep the tests quick
constexpr float k60Hz = 1.0f / 60.0f;

std::shared_ptr<AudioClip> Constant(const char* name, float seconds, float level) {
  return AudioClip::Make(name, std::vector<float>(static_cast<size_t>(seconds * kRate), level),
                         kRate);
}

class Events : public engine::TraceSink {
 public:
  Events() {
    engine::Trace::SetSink(this);
    engine::Log::SetEcho(false);
  }
  ~Events() override {
    engine::Trace::SetSink(nullptr);
    engine::Log::SetEcho(true);
  }
  void Write(long long, double, const engine::TraceEvent& e) override {
    lines.push_back(e.kind() + e.fields());
  }
  std::vector<std::string> lines;
};

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() {
    auto device = std::make_unique<NullAudioDevice>(kRate);
    null = device.get();
    mixer = &world.AddSystem(std::make_unique<AudioMixer>(std::move(device)));
  }
  AudioSource& Source(const char* name, std::shared_ptr<AudioClip> clip) {
    auto& source = world.CreateObject(name).AddComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }
  // Seconds of game time until the source stops, stepping at 60 Hz; -1 if it never does.
  float PlayingTime(AudioSource& source, float limit) {
    for (float t = 0.0f; t < limit; t += k60Hz) {
      world.Step(k60Hz);
      if (!source.isPlaying()) return static_cast<float>(world.time());
    }
    return -1.0f;
  }

  Events events;
  engine::Engine world{1};
  NullAudioDevice* null = nullptr;
  AudioMixer* mixer = nullptr;
};

struct PitchCase {
  float pitch;
  float expectedSeconds;
};

class PitchTime : public AudioFixture, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTime, ClipPlaysForItsLengthOverThePitch) {
  auto& source = Source("shot", Constant("shot", 1.0f, 0.5f));
  source.pitch = GetParam().pitch;
  source.Play();
  const float stopped = PlayingTime(source, 5.0f);
  // Ends in the frame whose mixing reaches the end of the clip.
  EXPECT_GE(stopped, GetParam().expectedSeconds - 1e-4f);
  EXPECT_LE(stopped, GetParam().expectedSeconds + k60Hz + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTime,
                         ::testing::Values(PitchCase{1.0f, 1.0f}, PitchCase{2.0f, 0.5f},
                                           PitchCase{0.5f, 2.0f}, PitchCase{1.1f, 1.0f / 1.1f}));

TEST_F(AudioFixture, LoopingSourceKeepsPlayingUntilLoopIsCleared) {
  auto& music = Source("musicSource", Constant("fight", 1.0f, 0.25f));
  music.loop = true;
  music.Play();
  for (int i = 0; i < 5 * 60; ++i) world.Step(k60Hz);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_LT(music.time(), 1.0f);
  EXPECT_NEAR(null->lastBlock().front(), 0.25f, 1e-6f);

  music.loop = false;
  EXPECT_GT(PlayingTime(music, 2.0f), 0.0f);
}

TEST_F(AudioFixture, StopEndsPlaybackFadingOutWithoutAClickThenSilence) {
  auto& source = Source("soundSource", Constant("click", 1.0f, 0.5f));
  source.Play();
  world.Step(k60Hz);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  world.Step(k60Hz);
  // From where it was cut down to nothing in a few milliseconds, one small step at a time.
  const auto& block = null->lastBlock();
  const size_t fade = static_cast<size_t>(AudioSource::kCutFadeSeconds * kRate);
  ASSERT_GT(block.size(), fade);
  EXPECT_NEAR(block.front(), 0.5f, 0.5f / fade + 1e-6f);
  for (size_t i = 1; i < block.size(); ++i)
    EXPECT_LE(std::fabs(block[i] - block[i - 1]), 0.5f / fade + 1e-6f) << "sample " << i;
  EXPECT_TRUE(std::all_of(block.begin() + fade, block.end(), [](float s) { return s == 0.0f; }));
  world.Step(k60Hz);
  EXPECT_TRUE(std::all_of(null->lastBlock().begin(), null->lastBlock().end(),
                          [](float s) { return s == 0.0f; }));
  EXPECT_FALSE(source.fadingOut());
}

TEST_F(AudioFixture, RestartingAClipMidwayCrossesOverWithoutAStep) {
  std::vector<float> rising(kRate);  // a second climbing from 0 to 0.5
  for (size_t i = 0; i < rising.size(); ++i) rising[i] = 0.5f * i / rising.size();
  auto& source = Source("soundSource", AudioClip::Make("rise", rising, kRate));
  source.Play();
  for (int i = 0; i < 30; ++i) world.Step(k60Hz);  // halfway: 0.25
  source.Play();                                   // from 0 again
  world.Step(k60Hz);
  const auto& block = null->lastBlock();
  EXPECT_NEAR(block.front(), 0.25f, 0.05f) << "the cut part still sounds at first";
  const size_t fade = static_cast<size_t>(AudioSource::kCutFadeSeconds * kRate);
  for (size_t i = 1; i < block.size(); ++i)
    EXPECT_LE(std::fabs(block[i] - block[i - 1]), 0.25f / fade + 0.01f) << "sample " << i;
  EXPECT_LT(block.back(), 0.05f) << "then only the new start";
}

TEST_F(AudioFixture, PlayRestartsTheClipFromItsStart) {
  auto& source = Source("soundSource", Constant("click", 1.0f, 0.5f));
  source.Play();
  for (int i = 0; i < 30; ++i) world.Step(k60Hz);
  EXPECT_NEAR(source.time(), 0.5f, 0.01f);
  source.Play();
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioFixture, EveryStartIsTracedWithSourceAndClipAndItsKind) {
  auto& sounds = Source("soundSource", Constant("countdown", 0.5f, 0.1f));
  auto& music = Source("musicSource", Constant("home", 0.5f, 0.1f));
  music.traceKind = "music";
  sounds.Play();
  sounds.Play();
  music.Play();
  sounds.PlayOneShot(Constant("click", 0.1f, 0.1f));
  EXPECT_EQ(events.lines, (std::vector<std::string>{
                              R"(sound,"src":"soundSource","clip":"countdown")",
                              R"(sound,"src":"soundSource","clip":"countdown")",
                              R"(music,"src":"musicSource","clip":"home")",
                              R"(sound,"src":"soundSource","clip":"click")",
                          }));
}

TEST_F(AudioFixture, SourceThatCannotPlayStartsNothingAndTracesNothing) {
  auto& hidden = Source("hitSound", Constant("hit", 0.5f, 0.1f));
  hidden.gameObject().SetActive(false);  // a monster resting in its pool
  hidden.Play();
  EXPECT_FALSE(hidden.isPlaying());

  auto& empty = Source("soundSource", nullptr);
  empty.Play();
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());
  ASSERT_EQ(events.lines.size(), 1u);  // the missing clip, logged once
  EXPECT_NE(events.lines[0].find("without a clip"), std::string::npos);
}

TEST_F(AudioFixture, SwitchingTheSourceOffStopsIt) {
  auto& source = Source("shot", Constant("shot", 1.0f, 0.5f));
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
}

// The mix passes over sources with nothing to play; one that has fallen silent is mixed
// again however it starts.
TEST_F(AudioFixture, SourceFallenSilentIsHeardAgainWhenItStarts) {
  enum class Start { Play, OneShot, SwitchedOffAndOn };
  for (Start start : {Start::Play, Start::OneShot, Start::SwitchedOffAndOn}) {
    auto& source = Source("blip", Constant("blip", 0.05f, 0.3f));
    source.Play();
    for (int i = 0; i < 12; ++i) world.Step(k60Hz);
    ASSERT_FALSE(source.isPlaying());
    std::vector<float> out(16);
    mixer->Mix(out);
    ASSERT_EQ(out[0], 0.0f) << "still sounding";
    if (start == Start::SwitchedOffAndOn) {
      source.SetEnabled(false);
      source.SetEnabled(true);
    }
    if (start == Start::OneShot)
      source.PlayOneShot(source.clip);
    else
      source.Play();
    mixer->Mix(out);
    EXPECT_EQ(out[0], 0.3f) << static_cast<int>(start);
    source.SetEnabled(false);  // out of the next case's mix
  }
}

// Sums are taken in the order the sources were switched on, whatever order they start in:
// float sums differ by order, and the mix must not change with who started first.
TEST_F(AudioFixture, SourcesAddUpInTheOrderTheyWereSwitchedOn) {
  const float levels[] = {0.25f, 0x1p-26f, -0.25f};
  std::vector<AudioSource*> sources;
  for (float level : levels) sources.push_back(&Source("tone", Constant("tone", 1.0f, level)));
  for (int i : {2, 0, 1}) sources[i]->Play();
  std::vector<float> out(4);
  mixer->Mix(out);
  float sum = 0.0f;
  for (float level : levels) sum += level;
  EXPECT_EQ(out[0], sum);
}

// A sound ending partway through a frame leaves silence after it in that frame's block and all
// of the next ones', whatever their size, and is heard again when it starts again.
TEST_F(AudioFixture, FramesWithNothingSoundingSubmitSilence) {
  auto& blip = Source("blip", Constant("blip", 0.02f, 0.3f));  // ends in its second frame
  const auto& block = null->lastBlock();
  for (int round = 0; round < 2; ++round) {
    blip.Play();
    world.Step(k60Hz);
    EXPECT_EQ(block.front(), 0.3f) << "round " << round;
    world.Step(k60Hz);
    ASSERT_GT(block.size(), 40u);
    EXPECT_EQ(block.front(), 0.3f);
    EXPECT_TRUE(std::all_of(block.begin() + 40, block.end(), [](float s) { return s == 0.0f; }));
    for (int frame = 0; frame < 4; ++frame) {
      world.Step(k60Hz);
      ASSERT_FALSE(block.empty());
      EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](float s) { return s == 0.0f; }))
          << "round " << round << ", frame " << frame;
    }
  }
}

// The mix never clears its block first: the first voice to reach a sample writes over whatever
// the block held there, as though adding to silence (so a voice that rounds to -0, too quiet to
// tell from silence, still leaves +0), and what no voice reaches (a clip that ended early, a
// block with nothing playing) is silence.
TEST_F(AudioFixture, MixWritesOverWhateverTheBlockHeld) {
  auto& hush = Source("hush", Constant("hush", 1.0f, -std::numeric_limits<float>::denorm_min()));
  hush.volume = 0.25f;
  auto& blip = Source("blip", AudioClip::Make("blip", std::vector<float>(16, 0.25f), kRate));
  hush.Play();
  blip.Play();
  std::vector<float> out(40, std::nanf(""));
  mixer->Mix(out);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i], i < 16 ? 0.25f : 0.0f) << "sample " << i;
    EXPECT_FALSE(std::signbit(out[i])) << "sample " << i;
  }
  hush.SetEnabled(false);
  blip.Play();
  std::fill(out.begin(), out.end(), 7.0f);
  mixer->Mix(out);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], i < 16 ? 0.25f : 0.0f) << i;
  std::fill(out.begin(), out.end(), std::nanf(""));
  mixer->Mix(out);  // nothing left playing
  for (float sample : out) EXPECT_EQ(sample, 0.0f);
}
TEST_F(AudioFixture, MixSumStaysBelowMinusThreeDecibelsOfFullScale) {
  for (int i = 0; i < 4; ++i) Source("crowd", Constant("roar", 1.0f, 0.9f)).Play();
  world.Step(k60Hz);
  const auto& block = null->lastBlock();
  ASSERT_FALSE(block.empty());
  for (float s : block) {
    EXPECT_LE(20.0f * std::log10(s), -3.0f);
    EXPECT_GT(s, 0.65f);  // loud, still inside the headroom
  }
}

TEST(AudioMixerLimit, PassesQuietSamplesAndBendsLoudOnesBelowTheCeiling) {
  EXPECT_FLOAT_EQ(AudioMixer::Limit(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(AudioMixer::Limit(-0.5f), -0.5f);
  EXPECT_LE(AudioMixer::kCeiling, std::pow(10.0f, -3.0f / 20.0f));
  float previous = 0.0f;
  for (float x = 0.5f; x < 50.0f; x *= 1.1f) {
    const float y = AudioMixer::Limit(x);
    EXPECT_LE(y, AudioMixer::kCeiling);
    EXPECT_GE(y, previous);  // never folds back: louder in, not quieter out
    EXPECT_FLOAT_EQ(AudioMixer::Limit(-x), -y);
    previous = y;
  }
}

// The limiter skips stretches of the block that stay under its knee: loud samples at the
// edges of a stretch, alone in one, or in a short last one are bent all the same.
TEST_F(AudioFixture, EveryLoudSampleOfABlockIsLimitedWhereverItFalls) {
  std::vector<float> clip(210, 0.25f);
  for (size_t loud : {0u, 63u, 64u, 127u, 150u, 199u}) clip[loud] = 0.9f;
  clip[130] = -0.8f;
  Source("spikes", AudioClip::Make("spikes", clip, kRate)).Play();
  std::vector<float> out(200);
  mixer->Mix(out);
  for (size_t i = 0; i < out.size(); ++i)
    EXPECT_EQ(out[i], AudioMixer::Limit(clip[i])) << "sample " << i;
  EXPECT_LT(out[63], 0.9f);
  EXPECT_GT(out[130], -0.8f);
}

// The limiter is skipped when the voices' peaks, at their gains, cannot together pass the
// knee; a mix that only two voices together bring past it is bent all the same, whichever
// kinds of voice they are.
TEST(AudioMixerReach, MixThatTwoVoicesBringPastTheKneeIsLimited) {
  enum class Second { OtherSource, OneShot, CutShort };
  for (Second second : {Second::OtherSource, Second::OneShot, Second::CutShort}) {
    engine::Engine world{1};
    auto& mixer =
        world.AddSystem(std::make_unique<AudioMixer>(std::make_unique<NullAudioDevice>(kRate)));
    auto& source = world.CreateObject("first").AddComponent<AudioSource>();
    source.clip = Constant("hum", 1.0f, 0.3f);
    source.Play();
    if (second == Second::OtherSource) {
      auto& other = world.CreateObject("second").AddComponent<AudioSource>();
      other.clip = Constant("hum", 1.0f, 0.6f);
      other.volume = 0.5f;
      other.Play();
    } else if (second == Second::OneShot) {
      source.PlayOneShot(Constant("bang", 1.0f, 0.6f), 0.5f);
    } else {
      source.Play();  // the first start fades out under the second
    }
    std::vector<float> out(16);
    mixer.Mix(out);
    EXPECT_FLOAT_EQ(out[0], AudioMixer::Limit(0.6f)) << static_cast<int>(second);
    EXPECT_LT(out[0], 0.595f) << static_cast<int>(second);
  }
}

TEST_F(AudioFixture, VolumeMasterVolumeAndMuteScaleTheMix) {
  auto& source = Source("shot", Constant("shot", 1.0f, 0.4f));
  source.volume = 0.5f;
  mixer->SetMasterVolume(0.5f);
  source.Play();
  world.Step(k60Hz);
  EXPECT_NEAR(null->lastBlock()[10], 0.1f, 1e-6f);

  source.mute = true;
  const float before = source.time();
  world.Step(k60Hz);
  EXPECT_EQ(null->lastBlock()[10], 0.0f);
  EXPECT_GT(source.time(), before);  // muted, but its time runs on
}

TEST_F(AudioFixture, PitchResamplesWithLinearInterpolation) {
  std::vector<float> ramp(100);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
  auto& source = Source("ramp", AudioClip::Make("ramp", ramp, kRate));
  std::vector<float> out(10);

  source.pitch = 2.0f;
  source.Play();
  mixer->Mix(out);
  EXPECT_NEAR(out[3], 0.06f, 1e-6f);  // every other sample

  auto& slow = Source("ramp", AudioClip::Make("ramp", ramp, kRate));
  source.Stop();
  std::vector<float> flush(100);
  mixer->Mix(flush);  // past the stopped one's fade
  slow.pitch = 0.5f;
  slow.Play();
  mixer->Mix(out);
  EXPECT_NEAR(out[3], 0.015f, 1e-6f);  // halfway between samples 1 and 2
}

// The mix reads a clip several samples at a time; each sample is still exactly the
// interpolation between its two neighbours at its fixed-point position (32 bits of fraction).
TEST_F(AudioFixture, ResampledMixIsTheInterpolationAtEachPositionExactly) {
  std::vector<float> tone(2000);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.4f * std::sin(0.37f * static_cast<float>(i));
  constexpr int kClipRate = kRate / 2;
  for (float pitch : {0.37f, 0.5f, 1.0f, 1.3f, 2.75f}) {
    auto& source = Source("tone", AudioClip::Make("tone", tone, kClipRate));
    source.pitch = pitch;
    source.volume = 0.8f;
    source.Play();
    std::vector<float> out(203);  // not a whole number of fours
    mixer->Mix(out);
    const double step = static_cast<double>(pitch) * kClipRate / kRate;
    const uint64_t by = static_cast<uint64_t>(step * 4294967296.0);
    uint64_t at = 0;
    for (size_t i = 0; i < out.size(); ++i, at += by) {
      const size_t k = static_cast<size_t>(at >> 32);
      const float frac = static_cast<float>(at & 0xffffffffu) * (1.0f / 4294967296.0f);
      const float expected = (tone[k] + (tone[k + 1] - tone[k]) * frac) * 0.8f;
      ASSERT_EQ(out[i], AudioMixer::Limit(expected)) << "pitch " << pitch << ", sample " << i;
    }
    source.SetEnabled(false);  // out of the next mix
  }
}

TEST_F(AudioFixture, OneShotsOverlapTheClipAndEachOther) {
  auto& source = Source("gun", Constant("loop", 1.0f, 0.1f));
  source.Play();
  source.PlayOneShot(Constant("bang", 0.5f, 0.2f));
  source.PlayOneShot(Constant("bang", 0.5f, 0.2f), 0.5f);
  world.Step(k60Hz);
  EXPECT_NEAR(null->lastBlock()[5], 0.1f + 0.2f + 0.1f, 1e-6f);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, SourceOnAPersistentObjectPlaysOnAcrossASceneLoad) {
  world.RegisterScene(0, [](engine::Scene&) {});
  world.RegisterScene(1, [](engine::Scene&) {});
  world.LoadSceneNow(0);
  auto& music = Source("musicSource", Constant("home", 2.0f, 0.2f));
  world.DontDestroyOnLoad(music.gameObject());
  auto& local = Source("soundSource", Constant("click", 2.0f, 0.2f));
  music.Play();
  local.Play();
  for (int i = 0; i < 30; ++i) world.Step(k60Hz);
  world.LoadScene(1);
  world.Step(k60Hz);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_GT(music.time(), 0.5f);  // not restarted
  EXPECT_EQ(mixer->sourceCount(), 1u);
}

}  // namespace
