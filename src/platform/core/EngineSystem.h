#pragma once
// A platform service that takes part in the frame (input, physics, navigation, animation,
// drawing). Each hook runs at its named phase of Engine::Step, in registration order.

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnFrameStart(float /*deltaTime*/) {}  // input and pointer events
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  virtual void OnNavigation(float /*deltaTime*/) {}
  virtual void OnAnimation(float /*deltaTime*/) {}
  virtual void OnDraw() {}
  virtual void OnFrameEnd() {}
  virtual void OnSceneUnloading() {}            // before the old scene's objects are destroyed
  virtual void OnSceneLoaded(int /*index*/) {}  // after the new scene woke up
};

}  // namespace engine
