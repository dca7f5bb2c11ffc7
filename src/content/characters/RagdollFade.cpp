#include "content/characters/RagdollFade.h"

#include <algorithm>

#include "monsters/EnemyRagdollManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace content {

void RagdollFade::OnEnable() {
  Paint(1.0f);
}

void RagdollFade::LateUpdate() {
  const auto* ragdoll = GetComponent<EnemyRagdollManager>();
  if (!ragdoll) return;
  const float opacity = std::clamp(ragdoll->timeDestroy / kRagdollFadeSeconds, 0.0f, 1.0f);
  if (opacity != opacity_) Paint(opacity);
}

void RagdollFade::Paint(float opacity) {
  opacity_ = opacity;
  // Hidden bodies of the other kinds too, so none comes back half faded.
  for (engine::MeshRenderer* mesh :
       gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    mesh->material.color.w = opacity;
}

}  // namespace content
