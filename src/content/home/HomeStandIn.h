#pragma once
// Scene 0 until the home screen is built: it does what the home screen does on a first launch,
// loading the battle straight away, so that starting the game starts a fight.

#include "platform/core/Behaviour.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr int kHomeSceneIndex = 0;

class HomeStandIn : public engine::Behaviour {
 protected:
  void Start() override;
};

// Fills scene 0: a camera (so a window has something to clear) and the stand-in.
void BuildHomeStandIn(engine::Scene& scene);

}  // namespace content
