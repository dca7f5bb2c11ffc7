#include "content/audio/ShotSounds.h"

#include <array>
#include <string>

#include "content/audio/MixLevels.h"
#include "platform/audio/Synth.h"

namespace content {

namespace {

struct ShotVoice {
  const char* name;
  float crackSeconds;  // the noise burst
  float brightHz;      // its filter opens here and closes toward dullHz
  float dullHz;
  float boomHz;  // the body of the shot, falling to half
  float boomSeconds;
  float boomVolume;
};

// Rifle: a dry crack. Carbine: higher and thinner. Shotgun: long, dark and heavy. Heavy gun:
// short and punchy, so ten a second do not smear into a hiss.
constexpr std::array<ShotVoice, 4> kVoices{{
    {"shotRifle", 0.09f, 6000.0f, 900.0f, 180.0f, 0.1f, 0.35f},
    {"shotCarbine", 0.07f, 8000.0f, 1500.0f, 260.0f, 0.07f, 0.25f},
    {"shotShotgun", 0.22f, 3500.0f, 300.0f, 90.0f, 0.25f, 0.6f},
    {"shotHeavy", 0.06f, 5000.0f, 700.0f, 120.0f, 0.07f, 0.5f},
}};

std::shared_ptr<const engine::AudioClip> Make(const ShotVoice& v, uint32_t seed) {
  engine::Synth synth;
  engine::NoiseSettings crack;
  crack.seconds = v.crackSeconds;
  crack.volume = 0.8f;
  crack.startCutoffHz = v.brightHz;
  crack.endCutoffHz = v.dullHz;
  crack.seed = seed;
  crack.envelope = {0.001f, v.crackSeconds * 0.3f, 0.35f, v.crackSeconds * 0.5f};
  engine::ToneSettings boom;
  boom.waveform = engine::Waveform::Sine;
  boom.startHz = v.boomHz;
  boom.endHz = v.boomHz * 0.5f;
  boom.seconds = v.boomSeconds;
  boom.volume = v.boomVolume;
  boom.envelope = {0.001f, v.boomSeconds * 0.3f, 0.4f, v.boomSeconds * 0.5f};
  auto samples = synth.Noise(crack);
  synth.MixInto(samples, synth.Tone(boom));
  engine::Synth::Normalize(samples, kShotPeak);
  return synth.MakeClip(v.name, std::move(samples));
}

}  // namespace

std::shared_ptr<const engine::AudioClip> ShotClip(WeaponType weapon) {
  static const std::array<std::shared_ptr<const engine::AudioClip>, 4> clips = [] {
    std::array<std::shared_ptr<const engine::AudioClip>, 4> made;
    for (size_t i = 0; i < kVoices.size(); ++i) made[i] = Make(kVoices[i], 11 + uint32_t(i));
    return made;
  }();
  const auto index = static_cast<size_t>(weapon);
  return index < clips.size() ? clips[index] : clips[0];
}

}  // namespace content
