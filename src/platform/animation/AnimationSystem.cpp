#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace engine {

void AnimationSystem::OnAnimation(float deltaTime) {
  // A snapshot: event handlers may switch Animators on or off. Objects are freed only at the
  // end of the frame, so every pointer stays valid; one switched off meanwhile is skipped.
  pass_ = animators_;
  for (Animator* animator : pass_)
    if (animator->isActiveAndEnabled() && animator->system_ == this) animator->Advance(deltaTime);
  pass_.clear();
}

void AnimationSystem::Register(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  std::erase(animators_, &animator);
}

}  // namespace engine
