/*
 * Stores a component's enabled flag, telling Lifecycle only of real changes on live objects.
 */
#include "platform/core/Component.h"

#include "platform/core/Lifecycle.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ && owner_->live()) Lifecycle::SyncComponent(*this);
}

}  // namespace engine
