#pragma once
// The frame's draw phase for the window: the engine calls it between LateUpdate and the
// end-of-frame routines, and it hands over to whoever draws while a window is open.

#include <functional>

#include "platform/core/EngineSystem.h"

namespace engine {

class RenderHook : public EngineSystem {
 public:
  // Empty when no window is open (the phase does nothing).
  std::function<void()> draw;

  void OnDraw() override {
    if (draw) draw();
  }
};

}  // namespace engine
