/*
 * Picks spawn points: the public getters choose a set and its name for the log, and Pick draws an
 * index and returns that object's transform. Callers must handle nullptr, which comes from an
 * empty set or a destroyed point.
 */
#include "match/RandomPoint.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"

engine::Ref<RandomPoint> RandomPoint::ins;

void RandomPoint::Awake() {
  ins = this;
}

engine::Transform* RandomPoint::GetRandomMonsterPos() {
  return Pick(monsterPos, "monster");
}

engine::Transform* RandomPoint::GetRandomPlayerPos() {
  return Pick(playerPos, "fighter");
}

engine::Transform* RandomPoint::GetRandomAllPos() {
  // The upper bound is exclusive, as the indexing in Pick also relies on: 0 is monsters, 1 props
  // and 2 fighters.
  switch (engine::RandomRange(0, 3)) {
    case 0:
      return Pick(monsterPos, "monster");
    case 1:
      return Pick(propPos, "prop");
    default:
      return Pick(playerPos, "fighter");
  }
}

engine::Transform* RandomPoint::Pick(const std::vector<engine::Ref<engine::SceneObject>>& points,
                                     const char* setName) {
  if (points.empty()) {
    engine::Log::Line(std::string("the scene has no ") + setName + " spawn points");
    return nullptr;
  }
  const int index = engine::RandomRange(0, static_cast<int>(points.size()));
  engine::SceneObject* point = points[index].get();
  if (!point) {
    engine::Log::Line(std::string(setName) + " spawn point " + std::to_string(index) + " is gone");
    return nullptr;
  }
  return &point->transform();
}
