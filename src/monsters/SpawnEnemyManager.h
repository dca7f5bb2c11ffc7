#pragma once
// Marks a monster spawning area in the scene. It holds nothing and does nothing: the wave
// director places the monsters at the spawn points itself.

#include "platform/core/Component.h"

class SpawnEnemyManager : public engine::Component {
 public:
  ~SpawnEnemyManager() override;
};
