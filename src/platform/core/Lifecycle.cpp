/*
 * Compares the state each component should be in with the flags recording which callbacks it has
 * had, and makes just the calls that close the gap. Syncing again with nothing changed therefore
 * calls nothing, and teardown undoes only what was done.
 */
#include "platform/core/Lifecycle.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace engine {

void Lifecycle::SyncComponent(Component& c) {
  SceneObject& o = c.gameObject();
  const bool awake = o.live() && o.activeInHierarchy() && !c.destroyPending_;
  if (awake && !c.awoken_) {
    // Set before the call, so that a sync triggered from inside Awake does not run it a second
    // time.
    c.awoken_ = true;
    c.Awake();
  }
  Behaviour* b = c.AsBehaviour();
  // A routine ends with its object's activity, not with its component's enabled flag.
  if (b && b->routineCount_ > 0 && !o.activeInHierarchy()) b->StopAllCoroutines();
  const bool want = awake && c.enabled_;
  if (want == c.enabledCalled_) return;
  c.enabledCalled_ = want;
  if (Engine* e = Engine::Current(); e && b) e->MarkBehaviourActivityChanged(*b);
  if (want) {
    c.OnEnable();
    // A behaviour that has already started is not queued again when it is re-enabled.
    if (b && !b->started_) Engine::Current()->QueueStart(*b);
  } else {
    c.OnDisable();
  }
}

void Lifecycle::SyncTree(SceneObject& object) {
  // Indexes, not iterators: a callback may add components or children.
  for (size_t i = 0; i < object.components().size(); ++i) SyncComponent(*object.components()[i]);
  for (size_t i = 0; i < object.children().size(); ++i) SyncTree(*object.children()[i]);
}

void Lifecycle::TearDownComponent(Component& c) {
  if (Behaviour* b = c.AsBehaviour()) b->StopAllCoroutines();
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // A component that never woke gets no OnDestroy.
  if (c.awoken_) {
    c.awoken_ = false;
    c.OnDestroy();
  }
}

void Lifecycle::TearDownTree(SceneObject& object) {
  for (size_t i = 0; i < object.components().size(); ++i)
    TearDownComponent(*object.components()[i]);
  for (size_t i = 0; i < object.children().size(); ++i) TearDownTree(*object.children()[i]);
}

}  // namespace engine
