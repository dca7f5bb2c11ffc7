#include "content/battle/BattleArena.h"

#include <array>
#include <string>

#include "content/characters/MonsterTemplate.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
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

const glm::vec4 kFloorColour{0.42f, 0.45f, 0.40f, 1.0f};
const glm::vec4 kWallColour{0.55f, 0.50f, 0.44f, 1.0f};
const glm::vec4 kObstacleColour{0.38f, 0.33f, 0.30f, 1.0f};

// A solid box standing in the scene: collider, look and walkable-surface geometry.
SceneObject& AddBlock(engine::Scene& scene, const std::string& name, vec3 centre, vec3 size,
                      glm::vec4 colour, bool walkable) {
  SceneObject& block = scene.Create(name);
  block.transform().SetPosition(centre);
  block.AddComponent<engine::BoxCollider>().size = size;
  engine::Material look;
  look.color = colour;
  block.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), look).isStatic = true;
  block.AddComponent<engine::NavMeshSource>().AddBox(vec3(0.0f), size).walkable = walkable;
  return block;
}

SceneObject& AddWall(engine::Scene& scene, const std::string& name, vec3 centre, vec3 size,
                     glm::vec4 colour) {
  SceneObject& wall = AddBlock(scene, name, centre, size, colour, false);
  wall.SetTag("Wall");
  return wall;
}

void AddWalls(engine::Scene& scene) {
  const float y = kWallHeight * 0.5f;
  const float offset = kHalf + kWallThickness * 0.5f;
  // The north and south walls run over the corners so the box is closed.
  const float across = kArenaInside + 2.0f * kWallThickness;
  AddWall(scene, "WallNorth", {0.0f, y, offset}, {across, kWallHeight, kWallThickness},
          kWallColour);
  AddWall(scene, "WallSouth", {0.0f, y, -offset}, {across, kWallHeight, kWallThickness},
          kWallColour);
  AddWall(scene, "WallEast", {offset, y, 0.0f}, {kWallThickness, kWallHeight, kArenaInside},
          kWallColour);
  AddWall(scene, "WallWest", {-offset, y, 0.0f}, {kWallThickness, kWallHeight, kArenaInside},
          kWallColour);
}

void AddObstacles(engine::Scene& scene) {
  const vec3 size{kObstacleSize, kObstacleHeight, kObstacleSize};
  for (size_t i = 0; i < kObstacles.size(); ++i) {
    const vec3 centre = kObstacles[i] + vec3(0.0f, kObstacleHeight * 0.5f, 0.0f);
    AddWall(scene, "Obstacle" + std::to_string(i), centre, size, kObstacleColour);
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

BattleArena BuildBattleArena(engine::Scene& scene) {
  BattleArena arena;
  const float floorSize = kArenaInside + 2.0f * kWallThickness;
  arena.floor = &AddBlock(scene, "Floor", {0.0f, -kFloorThickness * 0.5f, 0.0f},
                          {floorSize, kFloorThickness, floorSize}, kFloorColour, true);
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
