#pragma once
// The battle's arena: a flat floor walled in on four sides, a few obstacles the monsters path
// around, the under-floor that catches whatever falls out, and the walkable surface's settings.

#include <span>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// World units. A 40 x 40 inside leaves the fighter room to run from a 27-monster wave.
inline constexpr float kArenaInside = 40.0f;
// The floor, walls and obstacles stand on a layer of their own that the monsters pass through:
// their agents already keep them on the walkable surface, and a contact of every monster with
// the floor in every physics step was a third of a crowded battle's physics.
inline constexpr int kArenaLayer = 10;
inline constexpr float kWallThickness = 1.0f;
// Higher than a jump and than the boss's reach, so nothing leaves over the top.
inline constexpr float kWallHeight = 3.0f;
inline constexpr float kFloorThickness = 1.0f;
// Far enough below the floor that nothing standing on it touches the catcher, near enough that
// a fall is caught within a second.
inline constexpr float kUnderFloorDepth = 6.0f;
// Wider than the walls, so a body thrown over a corner still lands on it.
inline constexpr float kUnderFloorSize = 80.0f;
// Obstacles: knee-to-shoulder blocks that break the monsters' straight lines without hiding
// the crowd from the camera.
inline constexpr float kObstacleSize = 3.0f;
inline constexpr float kObstacleHeight = 2.0f;

struct BattleArena {
  engine::SceneObject* floor = nullptr;
  engine::SceneObject* underFloor = nullptr;
};

// Adds the floor, the four walls (tagged "Wall"), the obstacles (also "Wall": bullets stop on
// them the same way), the under-floor and the walkable surface's settings to the scene, in the
// map's colours and obstacle layout (map 0 the first arena).
BattleArena BuildBattleArena(engine::Scene& scene, int map = 0);

// Keeps the monsters' and their sight volumes' layers apart from the arena's; the scene calls it
// as it loads.
void SetArenaLayerCollisions();

// Where the map's obstacles stand; spawn points keep clear of them.
std::span<const glm::vec3> ObstacleCentres(int map = 0);

}  // namespace content
