#include "platform/audio/AudioDucker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

bool AudioDucker::ducking() const {
  return std::any_of(watched.begin(), watched.end(),
                     [](const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); });
}

void AudioDucker::Update() {
  if (!target) return;
  const Engine& engine = *Engine::Current();
  float goal = ducking() ? duckedGain : 1.0f;
  if (engine.paused()) goal = std::min(goal, pausedGain);
  // Unscaled: game time stands still while paused, the ramps do not.
  const float frame = engine.unscaledFrameTime();
  const float step = (1.0f - duckedGain) * frame / std::max(rampSeconds, 1e-3f);
  const float now = target->duck;
  target->duck = now < goal ? std::min(goal, now + step) : std::max(goal, now - step);
}

void AudioDucker::OnDisable() {
  // The target outlives this scene (the music plays on into the next): no dip is left on it.
  if (target) target->duck = 1.0f;
}

}  // namespace engine
