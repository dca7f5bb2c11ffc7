/*
 * Applies a look to both renderers and, on a ragdoll, counts down to its removal.
 */
#include "ai/RangdollPlayerSkin.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

void RangdollPlayerSkin::Init(std::uint8_t valueMesh, bool /*isRagdoll*/) {
  // Both tables are checked before either mesh changes, so a bad index cannot leave a head and
  // body from different looks.
  if (valueMesh >= heahMeshs.size() || valueMesh >= bodyMeshs.size()) {
    engine::Log::Line("look " + std::to_string(valueMesh) + " is past the " +
                      std::to_string(heahMeshs.size()) + " looks of " + gameObject().name());
    return;
  }
  if (aIheadMesh) aIheadMesh->mesh = heahMeshs[valueMesh];
  if (aIBodyMesh) aIBodyMesh->mesh = bodyMeshs[valueMesh];
}

void RangdollPlayerSkin::Update() {
  if (!isRagdoll) return;
  if (timeDestroy <= 0.0f) {
    engine::Destroy(gameObject());
    return;
  }
  timeDestroy -= engine::Time::deltaTime();
}
