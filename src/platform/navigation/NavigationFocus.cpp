/*
 * Enlists the focus with the navigation world while enabled, so its position counts in InDetail;
 * without an engine it registers nowhere.
 */
#include "platform/navigation/NavigationFocus.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

void NavigationFocus::OnEnable() {
  world_ = Engine::Current() ? Engine::Current()->GetSystem<NavigationWorld>() : nullptr;
  if (world_) world_->Register(*this);
}

void NavigationFocus::OnDisable() {
  if (world_) world_->Unregister(*this);
  world_ = nullptr;
}

}  // namespace engine
