#pragma once
// Makes a scene object sound each time it is switched on (pooled effects included), while sounds
// are switched on. Add it after the object's AudioSource, which must be on before it can start.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioSource;
}

class SoundAwake : public engine::Behaviour {
 public:
  // Found on this object on creation.
  engine::Ref<engine::AudioSource> audioSource;

 protected:
  void Awake() override;
  void OnEnable() override;
};
