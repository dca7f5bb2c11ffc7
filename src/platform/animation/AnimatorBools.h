#pragma once
// Bool parameters a behaviour sets on an animator every frame, handed to it only when they or
// the animator changed since the last time: most frames a crowd sets the same values again.

#include <array>
#include <cstddef>

#include "platform/animation/Animator.h"

namespace engine {

template <std::size_t N>
class AnimatorBools {
 public:
  // The parameters' names, in the order they are set.
  template <class... Names>
  explicit AnimatorBools(Names... names) : parameters_{Animator::Parameter(names)...} {
    static_assert(sizeof...(Names) == N);
  }

  // Sets the parameters to values, in order, unless animator holds them already from the last
  // call: the same values, and nothing set on it since.
  void Set(Animator& animator, const std::array<bool, N>& values) {
    if (values == set_ && animator.valuesMark() == mark_) return;
    for (std::size_t i = 0; i < N; ++i) animator.SetBool(parameters_[i], values[i]);
    mark_ = animator.valuesMark();
    set_ = values;
  }

 private:
  std::array<Animator::Parameter, N> parameters_;
  Animator::ValuesMark mark_;
  std::array<bool, N> set_{};
};

}  // namespace engine
