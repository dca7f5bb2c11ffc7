#pragma once
// Dips a source (the music) while any of the objects it watches is shown (a countdown, a win
// popup), so the cue that goes with them is heard over it, and while the game is paused; brings
// it back after. The dip and the return are ramps, never a jump, so neither clicks. A ducker
// that goes (its scene unloads) leaves its target at full gain.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class AudioDucker : public Behaviour {
 public:
  Ref<AudioSource> target;
  std::vector<Ref<SceneObject>> watched;
  float duckedGain = 0.35f;  ///< The target's duck while a watched object shows. [Limit: 0..1]
  float rampSeconds = 0.2f;  ///< From full to ducked and back. [Limit: > 0]
  /// The target's gain while the engine is paused; 1 leaves it as the cues set it, and a deeper
  /// dip is reached at the same pace. [Limit: 0..1]
  float pausedGain = 1.0f;

  bool ducking() const;

  AudioDucker() { SetRunsWhilePaused(true); }

 protected:
  void Update() override;
  void OnDisable() override;
};

}  // namespace engine
