#pragma once
// A clip as the state machine sees it: a name, a length, whether it loops, and named events at
// points of its time. Poses are drawn from the state's name and normalised time, not from here.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
  float time = 0.0f;         ///< Seconds from the clip's start. [Limit: 0..length]
  std::string functionName;  ///< Handlers registered under this name are called.
};

class AnimationClip {
 public:
  // A clip of `length` seconds; a length that is not positive is logged and replaced by one
  // second, so a content mistake shows up as a slow clip instead of a stuck state machine.
  AnimationClip(std::string name, float length, bool loop);

  static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
  }

  // Adds an event, kept in time order (events at the same time keep the order they were added).
  // A time outside the clip is logged and clamped into it.
  AnimationClip& AddEvent(float time, std::string functionName);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
