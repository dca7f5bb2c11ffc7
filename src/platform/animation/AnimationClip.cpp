/*
 * Corrects and logs bad input while a clip is built, so that its length is positive and finite and
 * its events lie within it, sorted by time.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

namespace {
// Stands in for a clip authored with no length: long enough to see, short enough to leave.
constexpr float kFallbackLength = 1.0f;  // seconds
}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
  if (std::isfinite(length_) && length_ > 0.0f) return;
  Log::Line("AnimationClip '" + name_ + "': length must be a positive number of seconds, got " +
            std::to_string(length_) + "; using 1 s");
  length_ = kFallbackLength;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
  if (!std::isfinite(time) || time < 0.0f || time > length_) {
    // Clamp would let NaN through, so a time that is not finite becomes 0, infinity included. In a
    // 2 s clip, 3 becomes 2 and -1 becomes 0.
    const float clamped = std::isfinite(time) ? std::clamp(time, 0.0f, length_) : 0.0f;
    Log::Line("AnimationClip '" + name_ + "': event '" + functionName + "' at " +
              std::to_string(time) + " s lies outside the clip; moved to " +
              std::to_string(clamped) + " s");
    time = clamped;
  }
  // Finds the first event strictly later, so equal times keep their order: a new 0.5 among 0.2,
  // 0.5, 0.9 goes in before 0.9.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, AnimationEvent{time, std::move(functionName)});
  return *this;
}

}  // namespace engine
