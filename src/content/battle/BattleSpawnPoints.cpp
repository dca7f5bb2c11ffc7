/*
 * Lays out the three sets of spawn points as children of one object and stores them in its
 * RandomPoint. Monster points stand in rows along the four walls; fighter and prop points stand on
 * rings.
 */
#include "content/battle/BattleSpawnPoints.h"

#include <cmath>
#include <string>
#include <vector>

#include "match/RandomPoint.h"
#include "platform/core/Scene.h"

namespace content {

namespace {

using engine::SceneObject;
using glm::vec3;
using Points = std::vector<engine::Ref<SceneObject>>;

constexpr float kTurn = 6.2831853f;

// A point facing the arena's centre, so whatever takes its facing looks into the fight.
SceneObject& AddPoint(SceneObject& parent, const std::string& name, vec3 position) {
  // The facing is the position negated with y at 0, so it stays level. A point at the centre
  // itself would have no direction to face.
  SceneObject& point = parent.CreateChild(name);
  point.transform().SetPosition(position);
  point.transform().SetRotation(engine::LookRotation({-position.x, 0.0f, -position.z}));
  return point;
}

// Three places along each of four walls make 12 points. For -12 they are (-12, 18), (-12, -18),
// (18, -12) and (-18, -12) in x and z.
Points MonsterPoints(SceneObject& parent) {
  Points points;
  const float alongs[] = {-kMonsterPointSpread, 0.0f, kMonsterPointSpread};
  const float d = kMonsterPointDistance;
  for (float along : alongs) {
    points.push_back(&AddPoint(parent, "MonsterPoint", {along, 0.0f, d}));
    points.push_back(&AddPoint(parent, "MonsterPoint", {along, 0.0f, -d}));
    points.push_back(&AddPoint(parent, "MonsterPoint", {d, 0.0f, along}));
    points.push_back(&AddPoint(parent, "MonsterPoint", {-d, 0.0f, along}));
  }
  return points;
}

Points Ring(SceneObject& parent, const std::string& name, float radius, int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    // Dividing by count stops one step short of a full turn, so no point repeats. With 4 fighters,
    // point 1 is a quarter turn round, at x 0, z 2.5.
    const float a = kTurn * static_cast<float>(i) / static_cast<float>(count);
    points.push_back(&AddPoint(parent, name, {radius * std::cos(a), 0.0f, radius * std::sin(a)}));
  }
  return points;
}

}  // namespace

SceneObject& BuildBattleSpawnPoints(engine::Scene& scene) {
  SceneObject& root = scene.Create("SpawnPoints");
  auto& points = root.AddComponent<RandomPoint>();
  points.monsterPos = MonsterPoints(root);
  points.playerPos = Ring(root, "FighterPoint", kFighterPointRadius, kFighterPointCount);
  points.propPos = Ring(root, "PropPoint", kPropPointRadius, kPropPointCount);
  return root;
}

}  // namespace content
