/*
 * Starts the return timer at each enabling, so a reused effect gets its full time again.
 */
#include "player/ImpactManager.h"

#include "match/ObjectPooler.h"
#include "platform/core/SceneObject.h"

void ImpactManager::OnEnable() {
  StartCoroutine(SetActive());
}

engine::Routine ImpactManager::SetActive() {
  co_await engine::WaitForSeconds{kShowSeconds};
  // With no pooler the effect is only hidden.
  if (ObjectPooler::ins)
    ObjectPooler::ins->EnQueueObject(PoolTag(impactEnumTags), gameObject());
  else
    gameObject().SetActive(false);
}
