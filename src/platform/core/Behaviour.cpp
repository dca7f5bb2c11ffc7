/*
 * Passes a behaviour's routine calls to the current engine's scheduler; starting a routine or
 * stopping one by id needs an engine to exist.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

Behaviour::~Behaviour() {
  // Normally torn down before; this covers an engine shutting down with objects alive.
  if (routineCount_ > 0)
    if (Engine* e = Engine::Current()) e->routines().StopAll(*this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  // Only the object's state is checked, so a disabled behaviour on an active, live object can
  // still start routines.
  if (!gameObject().activeInHierarchy() || !gameObject().live()) {
    Log::Line("StartCoroutine refused: " + gameObject().name() + " is not active");
    return 0;
  }
  return Engine::Current()->routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) {
  Engine::Current()->routines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
  if (routineCount_ == 0) return;
  Engine::Current()->routines().StopAll(*this);
}

}  // namespace engine
