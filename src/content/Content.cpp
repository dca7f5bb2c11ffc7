#include "content/Content.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace content {

void InstallServices(engine::Engine& engine, Platform) {
  // Input first: every other service reads this frame's input.
  engine.AddSystem(std::make_unique<engine::Input>());
}

void RegisterScenes(engine::Engine& engine) {
  // Until the game's scenes exist, scene 0 is an empty stage.
  engine.RegisterScene(0, [](engine::Scene& scene) { scene.Create("Main Camera"); });
}

}  // namespace content
