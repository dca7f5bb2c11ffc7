#pragma once
// Marks the object that groups the monsters' ability components. It holds nothing and does
// nothing: each monster's controller attaches and fires its own ability.

#include "platform/core/Component.h"

class MonsterAbilityManager : public engine::Component {
 public:
  ~MonsterAbilityManager() override;
};
