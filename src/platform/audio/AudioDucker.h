#pragma once
// Dips a source (the music) while any of the objects it watches is shown (a countdown, a win
// popup), so the cue that goes with them is heard over it, and brings it back after. The dip
// and the return are ramps, never a jump, so neither clicks.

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

  bool ducking() const;

 protected:
  void Update() override;
};

}  // namespace engine
