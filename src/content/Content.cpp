#include "content/Content.h"

#include "platform/core/Engine.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
  // Until the game's scenes exist, scene 0 is an empty stage.
  engine.RegisterScene(0, [](engine::Scene& scene) { scene.Create("Main Camera"); });
}

}  // namespace content
