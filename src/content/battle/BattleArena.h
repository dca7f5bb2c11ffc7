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

// How the crowd on the arena steers. A monster steers round the neighbours and walls within
// four radii (1.8 m): the six nearest that the crowd tracks stand well inside that in a chasing
// pack, and a range twice as long only made each one sort through more of the pack.
inline constexpr float kCrowdQueryRadii = 4.0f;
// Paths are straightened up to 15 radii (6.75 m, over three seconds of running) ahead, which
// takes every corner round an obstacle; farther shortcuts only cost longer surface rays.
inline constexpr float kCrowdPathStraighteningRadii = 15.0f;
// How hard agents keep apart: 2 keeps a chasing pack from stacking onto one point.
inline constexpr float kCrowdSeparationWeight = 2.0f;
// With room around it an agent tries 11 velocities twice, the second time finer (5 directions on
// 2 rings, 2 refinements). Pressed by three or more neighbours, in a pack where every way is
// taken, one pass of 11 chooses as well: nobody can see a finer sidestep in a crowd.
inline constexpr int kCrowdSamplingDirections = 5;
inline constexpr int kCrowdSamplingRings = 2;
inline constexpr int kCrowdSamplingRefinements = 2;
inline constexpr int kCrowdedNeighbours = 3;
inline constexpr int kCrowdedSamplingRefinements = 1;
// A chasing monster looks five times a second whether its fighter stands in a straight line over
// the floor, and runs straight at it while it does, with no path to keep: a fighter stepping
// behind an obstacle is followed round it within 0.4 m of running (at 2 m/s).
inline constexpr float kCrowdStraightLookSeconds = 0.2f;
// Monsters farther than 12 m from the camera stand at most a seventh of the screen's height (in
// its 55 degree view): they do not sidestep each other ahead of time, only keep apart, which no
// player tells apart in a pack seen that small. Nearer ones steer round each other with care.
inline constexpr float kCrowdDetailRange = 12.0f;
// Those far monsters look 2.5 radii (1.1 m) round them, a little past touching: enough for the
// crowd to ease them apart before they touch, with two fifths of the neighbours' area the nearer
// ones search (4 radii) to sort through and push apart.
inline constexpr float kCrowdDistantQueryRadii = 2.5f;
// Far monsters running with no wall near move with the crowd one frame in four and run on at
// their velocity between: three frames of running (10 cm at 2 m/s) are a pixel or two at that
// distance, and the crowd eases them apart again on its next frame. Near ones running straight
// with nobody in range see one coming 50 ms late, a fifth of the time before they could touch.
inline constexpr int kCrowdDistantFrameStride = 4;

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
