#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Floats4.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine {

namespace {
constexpr double kOne = 4294967296.0;  // 2^32: one sample in the fixed-point position

float Clamped(float value, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

using Words4 = uint32_t __attribute__((vector_size(16)));

// One sample of a run: between the clip's samples k and k + 1 at the position's fraction.
float Interpolated(const float* s, uint64_t at) {
  const size_t k = static_cast<size_t>(at >> 32);
  const float frac = static_cast<float>(at & 0xffffffffu) * (1.0f / static_cast<float>(kOne));
  return s[k] + (s[k + 1] - s[k]) * frac;
}

using Floats2 = float __attribute__((vector_size(8)));

// The clip's samples k and k + 1 of the position, which lie side by side: read in one load.
Floats2 Neighbours(const float* s, uint64_t at) {
  Floats2 pair;
  std::memcpy(&pair, s + (at >> 32), sizeof pair);
  return pair;
}

// Adds `count` samples from the fixed-point position `at` (32 bits of fraction), moving by
// `by` a sample; `over` writes them over what the block held instead, as though it had been
// cleared first. Four at a time: each lane does the same sums as Interpolated, its fraction
// made from the two 16-bit halves, which are exact as floats and rounded once when added,
// as the whole would be; so the mix is the same as one sample at a time.
template <bool over>
void AddRun(const float* s, float* out, size_t count, uint64_t at, uint64_t by, float gain) {
  size_t i = 0;
  Words4 fraction = {static_cast<uint32_t>(at), static_cast<uint32_t>(at + by),
                     static_cast<uint32_t>(at + 2 * by), static_cast<uint32_t>(at + 3 * by)};
  const uint32_t fourSteps = static_cast<uint32_t>(4 * by);
  for (; i + 4 <= count; i += 4, at += 4 * by, fraction += fourSteps) {
    const Floats4 lanes01 =
        __builtin_shufflevector(Neighbours(s, at), Neighbours(s, at + by), 0, 1, 2, 3);
    const Floats4 lanes23 =
        __builtin_shufflevector(Neighbours(s, at + 2 * by), Neighbours(s, at + 3 * by), 0, 1, 2, 3);
    const Floats4 a = __builtin_shufflevector(lanes01, lanes23, 0, 2, 4, 6);
    const Floats4 b = __builtin_shufflevector(lanes01, lanes23, 1, 3, 5, 7);
    const Floats4 high =
        __builtin_convertvector(__builtin_convertvector(fraction >> 16, Ints4), Floats4);
    const Floats4 low =
        __builtin_convertvector(__builtin_convertvector(fraction & 0xffffu, Ints4), Floats4);
    const Floats4 frac = (high * 65536.0f + low) * (1.0f / static_cast<float>(kOne));
    // Over a cleared block the sum starts from +0, which a -0 sample would not keep.
    const Floats4 before = over ? Floats4{} : LoadFloats4(out + i);
    StoreFloats4(out + i, before + (a + (b - a) * frac) * gain);
  }
  for (; i < count; ++i, at += by) out[i] = (over ? 0.0f : out[i]) + Interpolated(s, at) * gain;
}

// A run from sample `from` of a block whose first `summed` samples hold a sum: added to those,
// written over the rest.
void AddRun(const float* s, float* block, size_t& summed, size_t from, size_t count, uint64_t at,
            uint64_t by, float gain) {
  const size_t adding = summed > from ? std::min(count, summed - from) : 0;
  AddRun<false>(s, block + from, adding, at, by, gain);
  AddRun<true>(s, block + from + adding, count - adding, at + adding * by, by, gain);
  summed = std::max(summed, from + count);
}

// One sample the same way.
void AddSample(float* block, size_t& summed, size_t at, float sample) {
  block[at] = (at < summed ? block[at] : 0.0f) + sample;
  summed = std::max(summed, at + 1);
}
}  // namespace

bool AudioSource::CanStart(const AudioClip* what) {
  if (!isActiveAndEnabled()) return false;
  if (what) return true;
  if (!reportedNoClip_) {
    reportedNoClip_ = true;
    Log::Line("AudioSource on '" + gameObject().name() + "': asked to play without a clip");
  }
  return false;
}

void AudioSource::TraceStart(const AudioClip& what) const {
  if (!Trace::enabled()) return;
  Trace::Emit(TraceEvent(traceKind).Str("src", gameObject().name()).Str("clip", what.name()));
}

void AudioSource::FadeOut(Voice voice, bool looping) {
  if (voice.clip) fading_.push_back({std::move(voice), looping, kCutFadeSeconds});
}

void AudioSource::Play() {
  if (!CanStart(clip.get())) return;
  if (playing_) FadeOut(main_, loop);
  main_ = Voice{clip, 0.0, 1.0f};
  playing_ = true;
  if (mixer_) mixer_->Wake(*this);
  TraceStart(*clip);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> shot, float volumeScale) {
  if (!CanStart(shot.get())) return;
  if (static_cast<int>(oneShots_.size()) >= kMaxOneShots) {
    FadeOut(oneShots_.front(), false);
    oneShots_.erase(oneShots_.begin());
  }
  TraceStart(*shot);
  oneShots_.push_back(Voice{std::move(shot), 0.0, Clamped(volumeScale, 0.0f, 1.0f)});
  if (mixer_) mixer_->Wake(*this);
}

void AudioSource::Stop() {
  if (playing_) FadeOut(main_, loop);
  for (Voice& shot : oneShots_) FadeOut(std::move(shot), false);
  playing_ = false;
  main_ = {};
  oneShots_.clear();
}

float AudioSource::time() const {
  if (!playing_ || !main_.clip) return 0.0f;
  return static_cast<float>(main_.position / main_.clip->sampleRate());
}

void AudioSource::SetTime(float seconds) {
  if (!playing_ || !main_.clip) return;
  const double at = Clamped(seconds, 0.0f, main_.clip->length()) * main_.clip->sampleRate();
  main_.position = at;
}

void AudioSource::OnEnable() {
  Engine* engine = Engine::Current();
  mixer_ = engine ? engine->GetSystem<AudioMixer>() : nullptr;
  if (mixer_) mixer_->Register(*this);
}

void AudioSource::OnDisable() {
  Stop();
  fading_.clear();  // no longer mixed, so nothing of them would be heard
  if (mixer_) mixer_->Unregister(*this);
  mixer_ = nullptr;
}

void AudioSource::Render(Block& out, int outputRate, float masterGain, Reach& reach) {
  const float rate = Clamped(pitch, 0.0f, kMaxPitch);
  const float gain = Clamped(volume, 0.0f, 1.0f) * Clamped(duck, 0.0f, 1.0f) * masterGain;
  const bool audible = !mute && gain > 0.0f;
  auto stepOf = [&](const Voice& v) {
    return static_cast<double>(rate) * v.clip->sampleRate() / outputRate;
  };
  if (playing_ && audible) reach.Add(gain, *main_.clip);
  if (playing_ && !RenderVoice(main_, loop, out, stepOf(main_), gain, audible)) {
    playing_ = false;
    main_ = {};
  }
  std::erase_if(oneShots_, [&](Voice& v) {
    if (audible) reach.Add(gain * v.gain, *v.clip);
    return !RenderVoice(v, false, out, stepOf(v), gain * v.gain, audible);
  });
  RenderFades(out, outputRate, gain, audible, reach);
}

void AudioSource::RenderFades(Block& out, int outputRate, float gain, bool audible, Reach& reach) {
  const float rate = Clamped(pitch, 0.0f, kMaxPitch);
  const double total = kCutFadeSeconds * outputRate;
  std::erase_if(fading_, [&](Fading& f) {
    const double left = static_cast<double>(f.left) * outputRate;
    // Less a hair: float seconds times the rate land a whisker past a whole sample.
    const size_t n = std::min(out.samples.size(), static_cast<size_t>(std::ceil(left - 1e-3)));
    scratch_.assign(n, 0.0f);
    Block alone{scratch_, n};  // cleared: the fading voice adds to silence
    const double step = static_cast<double>(rate) * f.voice.clip->sampleRate() / outputRate;
    if (audible) reach.Add(gain * f.voice.gain, *f.voice.clip);
    const bool more = RenderVoice(f.voice, f.looping, alone, step, gain * f.voice.gain, audible);
    // A straight ramp from where the sound was cut down to nothing.
    for (size_t i = 0; i < n; ++i)
      AddSample(out.samples.data(), out.summed, i,
                scratch_[i] * static_cast<float>(std::max(0.0, (left - i) / total)));
    f.left -= static_cast<float>(n) / outputRate;
    return !more || f.left <= 0.0f;
  });
}

bool AudioSource::RenderVoice(Voice& voice, bool looping, Block& out, double step, float gain,
                              bool audible) {
  const std::vector<float>& s = voice.clip->samples();
  const double n = static_cast<double>(s.size());
  if (s.empty()) return false;
  if (!audible) {
    voice.position += step * static_cast<double>(out.samples.size());
    if (voice.position < n) return true;
    voice.position = std::fmod(voice.position, n);
    return looping;
  }
  const double lastInside = n - 1.0;  // below it, a sample and its next neighbour both exist
  const size_t size = out.samples.size();
  float* block = out.samples.data();
  size_t i = 0;
  while (i < size) {
    if (voice.position >= n) {
      if (!looping) return false;
      voice.position = std::fmod(voice.position, n);
    }
    // A run that stays clear of the clip's end needs no checks per sample; the run is one
    // step short of the end, so rounding in the sum cannot carry it past.
    size_t run = size - i;
    if (step > 0.0) {
      const double room = std::floor((lastInside - voice.position) / step);
      run = room > 0.0 ? std::min(run, static_cast<size_t>(room)) : 0;
    }
    if (voice.position >= lastInside) run = 0;
    // Fixed point inside the run (32 bits of fraction): an integer add per sample instead of a
    // chain of double adds. The position itself is kept in double across runs.
    AddRun(s.data(), block, out.summed, i, run, static_cast<uint64_t>(voice.position * kOne),
           static_cast<uint64_t>(step * kOne), gain);
    i += run;
    voice.position += step * static_cast<double>(run);
    if (run > 0 || i >= size) continue;
    // One sample near the end, checked: past the last one comes the first (looping) or silence.
    const size_t k = static_cast<size_t>(voice.position);
    const float frac = static_cast<float>(voice.position - static_cast<double>(k));
    const float next = k + 1 < s.size() ? s[k + 1] : (looping ? s[0] : 0.0f);
    AddSample(block, out.summed, i++, (s[k] + (next - s[k]) * frac) * gain);
    voice.position += step;
  }
  if (voice.position < n) return true;
  voice.position = std::fmod(voice.position, n);
  return looping;
}

}  // namespace engine
