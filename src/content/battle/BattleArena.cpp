/*
 * Builds the battle's fixed stage out of boxes. BuildBattleArena looks up the map's colours and
 * obstacle positions, then adds the floor, walls, obstacles and under-floor in turn. Floor, walls
 * and obstacles all pass through AddBlock, which gives them the arena layer, a collider, a mesh
 * and a navigation source; only the floor is walkable, and it also carries the crowd's settings.
 * SetArenaLayerCollisions is a separate step that works on layers, not on the objects built here.
 */
#include "content/battle/BattleArena.h"

#include <array>
#include <string>

#include "content/battle/ArenaLayouts.h"
#include "content/characters/MonsterTemplate.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "player/UnderFloor.h"

namespace content {

namespace {

using engine::SceneObject;
using glm::vec3;

constexpr float kHalf = kArenaInside * 0.5f;

engine::Material Look(glm::vec4 colour, engine::Surface surface) {
  engine::Material look;
  look.color = colour;
  look.surface = surface;
  return look;
}

// A solid box standing in the scene: collider, look and walkable-surface geometry.
SceneObject& AddBlock(engine::Scene& scene, const std::string& name, vec3 centre, vec3 size,
                      const engine::Material& look, bool walkable) {
  SceneObject& block = scene.Create(name);
  block.SetLayer(kArenaLayer);
  block.transform().SetPosition(centre);
  block.AddComponent<engine::BoxCollider>().SetSize(size);
  block.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), look).isStatic = true;
  // The box is given in the block's own space, centred on it like the collider. Walls and
  // obstacles are sources too, marked not walkable, so that paths lead round them.
  block.AddComponent<engine::NavMeshSource>().AddBox(vec3(0.0f), size).walkable = walkable;
  return block;
}

SceneObject& AddWall(engine::Scene& scene, const std::string& name, vec3 centre, vec3 size,
                     const engine::Material& look) {
  SceneObject& wall = AddBlock(scene, name, centre, size, look, false);
  wall.SetTag("Wall");
  return wall;
}

void AddWalls(engine::Scene& scene, const engine::Material& look) {
  const float y = kWallHeight * 0.5f;
  // A wall is placed by its centre: 20 + 0.5 = 20.5 puts its inner face at 20, exactly on the edge
  // of the 40-unit inside.
  const float offset = kHalf + kWallThickness * 0.5f;
  // The north and south walls run over the corners so the box is closed.
  const float across = kArenaInside + 2.0f * kWallThickness;
  AddWall(scene, "WallNorth", {0.0f, y, offset}, {across, kWallHeight, kWallThickness}, look);
  AddWall(scene, "WallSouth", {0.0f, y, -offset}, {across, kWallHeight, kWallThickness}, look);
  // These two are only 40 long: the north and south walls, 42 long, already fill the corners, so
  // the boxes meet without overlapping.
  AddWall(scene, "WallEast", {offset, y, 0.0f}, {kWallThickness, kWallHeight, kArenaInside}, look);
  AddWall(scene, "WallWest", {-offset, y, 0.0f}, {kWallThickness, kWallHeight, kArenaInside}, look);
}

void AddObstacles(engine::Scene& scene, const ArenaLayout& layout) {
  const vec3 size{kObstacleSize, kObstacleHeight, kObstacleSize};
  const engine::Material look = Look(layout.obstacle, engine::Surface::Crate);
  for (size_t i = 0; i < layout.obstacles.size(); ++i) {
    // Layout positions lie at floor level, while a block is placed by its centre; raising it by
    // half its height, 1, rests its underside on the floor.
    const vec3 centre = layout.obstacles[i] + vec3(0.0f, kObstacleHeight * 0.5f, 0.0f);
    AddWall(scene, "Obstacle" + std::to_string(i), centre, size, look);
  }
}

// Gets a collider but no mesh or navigation source here, so it is neither drawn nor walked on. It
// is not put on the arena layer, so the pairs switched off in SetArenaLayerCollisions do not cover
// it. With its centre at -6 and a thickness of 1, its top lies at -5.5.
SceneObject& AddUnderFloor(engine::Scene& scene) {
  SceneObject& catcher = scene.Create("UnderFloor");
  catcher.transform().SetPosition({0.0f, -kUnderFloorDepth, 0.0f});
  catcher.AddComponent<engine::BoxCollider>().SetSize(
      {kUnderFloorSize, kFloorThickness, kUnderFloorSize});
  catcher.AddComponent<UnderFloor>();
  return catcher;
}

void AddSurfaceSettings(SceneObject& floor) {
  // Built for the monsters, who are the ones that path: their clearance keeps them off the
  // walls' faces, their height under nothing lower.
  auto& surface = floor.AddComponent<engine::NavMeshSurface>();
  surface.settings.agentRadius = kMonsterAgentRadius;
  surface.settings.agentHeight = kMonsterColliderHeight;
  engine::CrowdSettings& crowd = surface.crowd;
  crowd.collisionQueryRadii = kCrowdQueryRadii;
  crowd.pathOptimizationRadii = kCrowdPathStraighteningRadii;
  crowd.separationWeight = kCrowdSeparationWeight;
  // Filled by position: directions, rings, refinements. All three constants are ints, so a swapped
  // pair would still compile.
  crowd.sampling = {kCrowdSamplingDirections, kCrowdSamplingRings, kCrowdSamplingRefinements};
  crowd.crowdedNeighbours = kCrowdedNeighbours;
  // Directions and rings stay as above; only the refinements drop, from 2 to 1, which halves the
  // velocities tried from 22 to 11.
  crowd.crowdedSampling = {kCrowdSamplingDirections, kCrowdSamplingRings,
                           kCrowdedSamplingRefinements};
  crowd.straightLookInterval = kCrowdStraightLookSeconds;
  crowd.detailRange = kCrowdDetailRange;
  crowd.distantQueryRadii = kCrowdDistantQueryRadii;
  crowd.distantFrameStride = kCrowdDistantFrameStride;
}

}  // namespace

// The pairs are named by layer number, so an arena block moved to another layer would no longer be
// covered by them.
void SetArenaLayerCollisions() {
  engine::Physics::IgnoreLayerCollision(kMonsterLayer, kArenaLayer);
  // Sight volumes look for fighters only; against the floor they were one more pair each.
  engine::Physics::IgnoreLayerCollision(kSightLayer, kArenaLayer);
}

BattleArena BuildBattleArena(engine::Scene& scene, int map) {
  const ArenaLayout& layout = ArenaLayoutFor(map);
  BattleArena arena;
  // 42 units: the floor reaches under the walls to their outer faces, leaving no gap at their
  // feet.
  const float floorSize = kArenaInside + 2.0f * kWallThickness;
  // Sunk by half its thickness so that its top is at y = 0, the level the walls and obstacles
  // stand on.
  arena.floor = &AddBlock(scene, "Floor", {0.0f, -kFloorThickness * 0.5f, 0.0f},
                          {floorSize, kFloorThickness, floorSize},
                          Look(layout.floor, engine::Surface::Tiles), true);
  // It lies under everything: nothing for it to shade.
  arena.floor->GetComponent<engine::MeshRenderer>()->castShadows = false;
  AddSurfaceSettings(*arena.floor);
  AddWalls(scene, Look(layout.wall, engine::Surface::Panels));
  AddObstacles(scene, layout);
  arena.underFloor = &AddUnderFloor(scene);
  // The scene holds the objects; these pointers only refer to them.
  return arena;
}

// The span views the layout table, which lives until the program ends, so it may be kept after the
// call. An index out of range gives map 0's obstacles, the same ones BuildBattleArena would place
// for it.
std::span<const glm::vec3> ObstacleCentres(int map) {
  return ArenaLayoutFor(map).obstacles;
}

}  // namespace content
