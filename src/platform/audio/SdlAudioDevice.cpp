#include "platform/audio/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frames per device callback: about 10 ms at 48 kHz, small next to the queue ahead.
constexpr int kCallbackFrames = 512;
// The queue holds more than the target so a long frame's catch-up is not cut off.
constexpr float kQueueSeconds = 0.5f;
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio could not start: ") + SDL_GetError() +
            " (set SDL_AUDIODRIVER to a working driver, or run without sound)";
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kPreferredRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kCallbackFrames;
  want.callback = &SdlAudioDevice::Callback;
  SDL_AudioSpec have{};
  // The device may pick its own rate and channel count; the mixer follows the rate and the
  // callback spreads the mono mix over the channels. SDL converts anything else.
  const int allowed = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  // The instance is made first so the callback has its pointer from the first call on; the
  // device starts paused and runs only once the instance is complete.
  auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
  want.userdata = device.get();
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, allowed);
  if (id == 0) {
    error = std::string("no audio output device could be opened: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->id_ = id;
  device->rate_ = have.freq;
  device->channels_ = std::max<int>(1, have.channels);
  device->mono_.assign(std::max<int>(have.samples, kCallbackFrames), 0.0f);
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlAudioDevice::SdlAudioDevice()
    // Room for any rate a device reports, up to 192 kHz.
    : queue_(static_cast<size_t>(kQueueSeconds * 192000)) {}

SdlAudioDevice::~SdlAudioDevice() {
  if (id_ == 0) return;
  SDL_CloseAudioDevice(id_);  // waits for a running callback
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted(float /*deltaTime*/) {
  // Follows the speakers, not game time: top the queue up to the target.
  const int target = static_cast<int>(std::lround(kTargetLatency * rate_));
  const int queued = static_cast<int>(queue_.size());
  return std::max(0, target - queued);
}

void SdlAudioDevice::Submit(std::span<const float> samples) {
  queue_.Write(samples);
}

void SDLCALL SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = length / static_cast<int>(sizeof(float)) / device->channels_;
  device->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Fill(float* out, int frames) {
  bool shortOfSamples = false;
  while (frames > 0) {
    const int chunk = std::min<int>(frames, static_cast<int>(mono_.size()));
    const size_t got = queue_.Read(std::span<float>(mono_.data(), static_cast<size_t>(chunk)));
    if (got < static_cast<size_t>(chunk)) {
      std::fill(mono_.begin() + static_cast<std::ptrdiff_t>(got), mono_.begin() + chunk, 0.0f);
      shortOfSamples = true;
    }
    for (int i = 0; i < chunk; ++i)
      for (int c = 0; c < channels_; ++c) *out++ = mono_[i];
    frames -= chunk;
  }
  if (shortOfSamples) underruns_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine
