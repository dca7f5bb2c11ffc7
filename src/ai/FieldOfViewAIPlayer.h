#pragma once
// A marker the AI fighter template carries for a sight volume of its own; it has no behaviour
// yet.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AIPlayerManager;

class FieldOfViewAIPlayer : public engine::Component {
 private:
  engine::Ref<AIPlayerManager> aiPlayerManager_;  // never set
};
