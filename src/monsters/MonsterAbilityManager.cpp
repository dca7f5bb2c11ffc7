#include "monsters/MonsterAbilityManager.h"

// Out of line so that the class's type information lives in this one object file.
MonsterAbilityManager::~MonsterAbilityManager() = default;
