#pragma once
// The battle scene (index 1): the arena, its spawn points and anchors, the pools, the wave
// director, the head-up display, the light and the human fighter under the fighter anchor.

#include "content/battle/BattlePools.h"

namespace engine {
class Scene;
}

namespace content {

inline constexpr int kBattleSceneIndex = 1;

struct BattleSceneOptions {
  // Benchmarks fill larger crowds than a wave ever brings.
  BattlePoolSizes pools;
  // A keyboard at hand (the desktop window): the keys move the fighter and the touch joystick
  // only shows; the drag area turns the view either way.
  bool moveByKey = false;
  // The map fought on; below 0, the choice the home screen stored.
  int map = -1;
};

void BuildBattleScene(engine::Scene& scene, const BattleSceneOptions& options = {});

}  // namespace content
