/*
 * Each enable gathers the meshes afresh and paints them solid; each late update turns the seconds
 * left into an opacity and repaints only when that value has changed.
 */
#include "content/characters/RagdollFade.h"

#include <algorithm>

#include "ai/RangdollPlayerSkin.h"
#include "monsters/EnemyRagdollManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace content {

void RagdollFade::OnEnable() {
  meshes_.clear();
  for (engine::MeshRenderer* mesh :
       gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
    meshes_.emplace_back(mesh);
  Paint(1.0f);
}

void RagdollFade::LateUpdate() {
  const std::optional<float> left = SecondsLeft();
  if (!left) return;
  // With 0.75 seconds left this gives 0.5; above 1.5 seconds it clamps to 1, so nothing is
  // repainted before the fade starts.
  const float opacity = std::clamp(*left / kRagdollFadeSeconds, 0.0f, 1.0f);
  if (opacity != opacity_) Paint(opacity);
}

std::optional<float> RagdollFade::SecondsLeft() const {
  if (const auto* monster = GetComponent<EnemyRagdollManager>()) return monster->timeDestroy;
  const auto* teammate = GetComponent<RangdollPlayerSkin>();
  // Until a teammate is a ragdoll its timer is ignored.
  if (teammate && teammate->isRagdoll) return teammate->timeDestroy;
  return std::nullopt;
}

void RagdollFade::Paint(float opacity) {
  opacity_ = opacity;
  for (const engine::Ref<engine::MeshRenderer>& mesh : meshes_)
    if (engine::MeshRenderer* m = mesh.get()) m->material.color.w = opacity;
}

}  // namespace content
