#pragma once
// Marks the object that groups the monsters' ability components; it has no behaviour.

#include "platform/core/Component.h"

class MonsterAbilityManager : public engine::Component {};
