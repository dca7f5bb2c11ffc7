#include "monsters/SpawnEnemyManager.h"

// Out of line so that the class's type information lives in this one object file.
SpawnEnemyManager::~SpawnEnemyManager() = default;
