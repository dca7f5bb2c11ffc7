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
  const float goal = ducking() ? duckedGain : 1.0f;
  // Unscaled: a paused game's popups still dip the music at the same pace.
  const float frame = Engine::Current()->unscaledFrameTime();
  const float step = (1.0f - duckedGain) * frame / std::max(rampSeconds, 1e-3f);
  const float now = target->duck;
  target->duck = now < goal ? std::min(goal, now + step) : std::max(goal, now - step);
}

}  // namespace engine
