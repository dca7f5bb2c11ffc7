#pragma once
// The authored game, wired into a new engine: its services and its scenes.

#include <filesystem>

namespace engine {
class Engine;
}

namespace content {

enum class Platform {
  Headless,  // silent audio device that still advances playback
  Windowed,  // SDL's audio device
};

// Adds the platform services in the frame order the game relies on. Analytics go to a file in
// dataDir (to the trace only when it is empty).
void InstallServices(engine::Engine& engine, Platform platform,
                     const std::filesystem::path& dataDir = {});

// Registers every scene of the game with the engine. In the desktop window the keys move the
// fighter.
void RegisterScenes(engine::Engine& engine, Platform platform = Platform::Headless);

}  // namespace content
