#pragma once
// The battle's spawn points: monsters come in along the walls, fighters start and come back
// near the middle, props stand in a ring between them. RandomPoint picks among them.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

// World units from the arena's centre.
// Two units in from the inner wall face: clear of the wall's clearance margin, and a monster
// has the whole arena to cross before it reaches a fighter at the middle.
inline constexpr float kMonsterPointDistance = 18.0f;
// Along each wall, this far either side of its middle as well as at it: three doors a wall,
// so a wave comes from every side.
inline constexpr float kMonsterPointSpread = 12.0f;
// Fighters start close together, so teammates fight side by side, but not on top of each other.
inline constexpr float kFighterPointRadius = 2.5f;
inline constexpr int kFighterPointCount = 4;
// Props stand halfway out, clear of the obstacles.
inline constexpr float kPropPointRadius = 7.0f;
inline constexpr int kPropPointCount = 8;

// Adds the "SpawnPoints" object with RandomPoint and its three sets of points as children.
engine::SceneObject& BuildBattleSpawnPoints(engine::Scene& scene);

}  // namespace content
