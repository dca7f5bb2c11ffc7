/*
 * Publishes the battle's anchors to other classes on waking.
 */
#include "match/TargetManager.h"

engine::Ref<TargetManager> TargetManager::ins;

void TargetManager::Awake() {
  // The last instance to wake replaces any earlier one.
  ins = this;
}
