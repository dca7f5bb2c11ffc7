#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
// Mixes up to -6 dBFS pass untouched; louder ones bend toward the ceiling of -3 dBFS, so the
// output keeps its headroom however many sounds pile up.
constexpr float kKnee = 0.5f;
// One frame never mixes more than this, whatever a device asks after a long stall.
constexpr float kMaxMixSeconds = 0.25f;
// Samples the limiter looks at together: a stretch all under the knee, which the limiter
// leaves as it is, is only read, with a check the compiler does several samples at a time.
constexpr size_t kLimitStretch = 64;

// True when some sample of the stretch is past the knee (or not a number), so the limiter
// may change it. The bits of a magnitude order the way its values do and a NaN's lie above
// every number's, so whole integers are compared, which the compiler does several at a time.
bool PastKnee(std::span<const float> stretch) {
  const int32_t knee = std::bit_cast<int32_t>(kKnee);
  int32_t past = 0;
  for (float sample : stretch) past |= (std::bit_cast<int32_t>(sample) & 0x7fffffff) > knee;
  return past != 0;
}

// False when no sample can be past the knee, so the limiter need not look. A voice adds at most
// its gain times its clip's peak to a sample (an interpolation stays between two samples, a
// fade's ramp is at most one); the few sums and products a voice takes each round by at most
// 2^-24 of their size, which 2^-22 a voice more than covers.
bool MayPassKnee(double reach, int voices) {
  return reach * (1.0 + (voices + 4) * 0x1p-22) > kKnee;
}
}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()) {}

AudioMixer::~AudioMixer() {
  for (AudioSource* s : sources_) {
    s->mixer_ = nullptr;
    s->sounding_ = false;
  }
}

void AudioMixer::SetMasterVolume(float volume) {
  masterVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

void AudioMixer::OnFrameEnd() {
  Engine* engine = Engine::Current();
  const float deltaTime = engine ? engine->unscaledFrameTime() : 0.0f;
  const int cap = static_cast<int>(kMaxMixSeconds * device_->sampleRate());
  const int frames = std::clamp(device_->FramesWanted(deltaTime), 0, cap);
  if (frames == 0) return;
  // With nothing sounding, after a block of silence, the block is silence already; a longer
  // one grows by silence.
  const bool silent = sounding_.empty();
  block_.resize(static_cast<size_t>(frames));
  if (!silent || !blockSilent_) Mix(block_);
  blockSilent_ = silent;
  device_->Submit(block_);
}

void AudioMixer::Mix(std::span<float> out) {
  const int rate = device_->sampleRate();
  AudioSource::Reach reach;
  AudioSource::Block block{out};
  for (AudioSource* source : sounding_)
    if (source->isPlaying() || source->fadingOut())
      source->Render(block, rate, masterVolume_, reach);
  // What no voice reached is silence.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(block.summed), out.end(), 0.0f);
  std::erase_if(sounding_, [](AudioSource* source) {
    source->sounding_ = source->isPlaying() || source->fadingOut();
    return !source->sounding_;
  });
  if (!MayPassKnee(reach.sum, reach.voices)) return;
  for (size_t at = 0; at < out.size(); at += kLimitStretch) {
    const std::span<float> stretch = out.subspan(at, std::min(kLimitStretch, out.size() - at));
    if (!PastKnee(stretch)) continue;
    for (float& sample : stretch) sample = Limit(sample);
  }
}

float AudioMixer::Limit(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kKnee) return sample;
  const float room = kCeiling - kKnee;
  const float bent = kKnee + room * std::tanh((magnitude - kKnee) / room);
  return std::copysign(std::min(bent, kCeiling), sample);
}

void AudioMixer::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) != sources_.end()) return;
  sources_.push_back(&source);
  source.order_ = registered_++;
  if (source.isPlaying() || source.fadingOut()) Wake(source);
}

void AudioMixer::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
  std::erase(sounding_, &source);
  source.sounding_ = false;
}

void AudioMixer::Wake(AudioSource& source) {
  if (source.sounding_) return;
  source.sounding_ = true;
  const auto later = std::upper_bound(
      sounding_.begin(), sounding_.end(), source.order_,
      [](unsigned long long order, const AudioSource* other) { return order < other->order_; });
  sounding_.insert(later, &source);
}

}  // namespace engine
