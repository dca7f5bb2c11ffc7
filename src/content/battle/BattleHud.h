#pragma once
// The battle's head-up display: one canvas with every widget that UIManager and NofityManager
// fill, each named exactly as the field it fills.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class NofityManager;
class UIManager;

namespace content {

// Adds the canvas to the scene with UIManager and NofityManager on it, their fields filled.
// Returns the canvas, under which other panels (the shop) go.
engine::SceneObject& BuildBattleHud(engine::Scene& scene);

}  // namespace content
