#pragma once
// Advances every enabled Animator once a frame, in the animation phase (after navigation,
// before LateUpdate); clip events reach their handlers from here.

#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  void OnAnimation(float deltaTime) override;
  size_t animatorCount() const { return animators_.size(); }

 private:
  friend class Animator;
  void Register(Animator& animator);
  void Unregister(Animator& animator);

  std::vector<Animator*> animators_;  // in the order they were enabled
  std::vector<Animator*> pass_;       // the snapshot being advanced
};

}  // namespace engine
