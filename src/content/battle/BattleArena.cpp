#include "content/battle/BattleArena.h"

#include <array>
#include <string>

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
// Six blocks: two pairs across the middle lanes and one in front of each long wall, so every
// spawn point has a straight run and a detour.
constexpr std::array<vec3, 6> kObstacles{{{-10.0f, 0.0f, -10.0f},
                                          {10.0f, 0.0f, -10.0f},
                                          {-10.0f, 0.0f, 10.0f},
                                          {10.0f, 0.0f, 10.0f},
                                          {0.0f, 0.0f, -14.0f},
                                          {0.0f, 0.0f, 14.0f}}};

// A warm stone palette under a blue sky: sandy tiles, grey-brown steel panels, timber crates.
engine::Material Look(glm::vec4 colour, engine::Surface surface) {
  engine::Material look;
  look.color = colour;
  look.surface = surface;
  return look;
}
const engine::Material kFloorLook = Look({0.58f, 0.55f, 0.48f, 1.0f}, engine::Surface::Tiles);
const engine::Material kWallLook = Look({0.70f, 0.70f, 0.72f, 1.0f}, engine::Surface::Panels);
const engine::Material kObstacleLook = Look({0.62f, 0.44f, 0.27f, 1.0f}, engine::Surface::Crate);

// A solid box standing in the scene: collider, look and walkable-surface geometry.
SceneObject& AddBlock(engine::Scene& scene, const std::string& name, vec3 centre, vec3 size,
                      const engine::Material& look, bool walkable) {
  SceneObject& block = scene.Create(name);
  block.SetLayer(kArenaLayer);
  block.transform().SetPosition(centre);
  block.AddComponent<engine::BoxCollider>().size = size;
  block.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), look).isStatic = true;
  block.AddComponent<engine::NavMeshSource>().AddBox(vec3(0.0f), size).walkable = walkable;
  return block;
}

SceneObject& AddWall(engine::Scene& scene, const std::string& name, vec3 centre, vec3 size,
                     const engine::Material& look) {
  SceneObject& wall = AddBlock(scene, name, centre, size, look, false);
  wall.SetTag("Wall");
  return wall;
}

void AddWalls(engine::Scene& scene) {
  const float y = kWallHeight * 0.5f;
  const float offset = kHalf + kWallThickness * 0.5f;
  // The north and south walls run over the corners so the box is closed.
  const float across = kArenaInside + 2.0f * kWallThickness;
  AddWall(scene, "WallNorth", {0.0f, y, offset}, {across, kWallHeight, kWallThickness}, kWallLook);
  AddWall(scene, "WallSouth", {0.0f, y, -offset}, {across, kWallHeight, kWallThickness}, kWallLook);
  AddWall(scene, "WallEast", {offset, y, 0.0f}, {kWallThickness, kWallHeight, kArenaInside},
          kWallLook);
  AddWall(scene, "WallWest", {-offset, y, 0.0f}, {kWallThickness, kWallHeight, kArenaInside},
          kWallLook);
}

void AddObstacles(engine::Scene& scene) {
  const vec3 size{kObstacleSize, kObstacleHeight, kObstacleSize};
  for (size_t i = 0; i < kObstacles.size(); ++i) {
    const vec3 centre = kObstacles[i] + vec3(0.0f, kObstacleHeight * 0.5f, 0.0f);
    AddWall(scene, "Obstacle" + std::to_string(i), centre, size, kObstacleLook);
  }
}

SceneObject& AddUnderFloor(engine::Scene& scene) {
  SceneObject& catcher = scene.Create("UnderFloor");
  catcher.transform().SetPosition({0.0f, -kUnderFloorDepth, 0.0f});
  catcher.AddComponent<engine::BoxCollider>().size = {kUnderFloorSize, kFloorThickness,
                                                      kUnderFloorSize};
  catcher.AddComponent<UnderFloor>();
  return catcher;
}

void AddSurfaceSettings(SceneObject& floor) {
  // Built for the monsters, who are the ones that path: their clearance keeps them off the
  // walls' faces, their height under nothing lower.
  auto& surface = floor.AddComponent<engine::NavMeshSurface>();
  surface.settings.agentRadius = kMonsterAgentRadius;
  surface.settings.agentHeight = kMonsterColliderHeight;
}

}  // namespace

void SetArenaLayerCollisions() {
  engine::Physics::IgnoreLayerCollision(kMonsterLayer, kArenaLayer);
  // Sight volumes look for fighters only; against the floor they were one more pair each.
  engine::Physics::IgnoreLayerCollision(kSightLayer, kArenaLayer);
}

BattleArena BuildBattleArena(engine::Scene& scene) {
  BattleArena arena;
  const float floorSize = kArenaInside + 2.0f * kWallThickness;
  arena.floor = &AddBlock(scene, "Floor", {0.0f, -kFloorThickness * 0.5f, 0.0f},
                          {floorSize, kFloorThickness, floorSize}, kFloorLook, true);
  // It lies under everything: nothing for it to shade.
  arena.floor->GetComponent<engine::MeshRenderer>()->castShadows = false;
  AddSurfaceSettings(*arena.floor);
  AddWalls(scene);
  AddObstacles(scene);
  arena.underFloor = &AddUnderFloor(scene);
  return arena;
}

std::span<const glm::vec3> ObstacleCentres() {
  return kObstacles;
}

}  // namespace content
