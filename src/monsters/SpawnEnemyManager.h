#pragma once
// Marks a monster spawning area in the scene; the wave director does the spawning.

#include "platform/core/Component.h"

class SpawnEnemyManager : public engine::Component {};
