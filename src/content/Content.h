#pragma once
// The authored game: registers the scenes and the engine's services with a new engine.

namespace engine {
class Engine;
}

namespace content {

// Registers every scene of the game with the engine.
void RegisterScenes(engine::Engine& engine);

}  // namespace content
