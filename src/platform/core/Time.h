#pragma once
// Game time of the running engine, sampled once a frame.

#include "platform/core/Engine.h"

namespace engine {

class Time {
 public:
  static float time() { return static_cast<float>(Engine::Current()->time()); }
  // The frame's time, or the fixed step inside FixedUpdate.
  static float deltaTime() { return Engine::Current()->deltaTime(); }
  static float fixedDeltaTime() { return Engine::kFixedDeltaTime; }
  static long long frameCount() { return Engine::Current()->frameCount(); }
};

}  // namespace engine
