/*
 * Enlists the surface with the navigation world while enabled; disabling uses the pointer kept
 * from enabling, null without an engine.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

void NavMeshSurface::OnEnable() {
  world_ = Engine::Current() ? Engine::Current()->GetSystem<NavigationWorld>() : nullptr;
  if (world_) world_->Register(*this);
}

void NavMeshSurface::OnDisable() {
  if (world_) world_->Unregister(*this);
  world_ = nullptr;
}

}  // namespace engine
