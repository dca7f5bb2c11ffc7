#include "content/characters/HitFlash.h"

#include <algorithm>

#include "monsters/EnemyController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {
// Out of line: the look a crowd's flashes take every frame then saves no registers for it.
[[gnu::noinline]] EnemyController* FindMonster(const engine::Component& flash) {
  return flash.GetComponent<EnemyController>();
}
}  // namespace

int HitFlash::Health() {
  if (const EnemyController* monster = monster_.get()) return monster->health;
  monster_ = FindMonster(*this);
  return monster_ ? monster_->health : 0;
}

void HitFlash::OnEnable() {
  lastHealth_ = Health();
  left_ = 0.0f;
}

void HitFlash::OnDisable() {
  left_ = 0.0f;
  Paint(0.0f);
}

void HitFlash::LateUpdate() {
  const int health = Health();
  if (health < lastHealth_) left_ = kHitFlashSeconds;
  lastHealth_ = health;
  if (left_ <= 0.0f && !lit_) return;
  left_ = std::max(0.0f, left_ - engine::Time::deltaTime());
  Paint(strength());
}

void HitFlash::Paint(float strength) {
  if (!meshesFound_) {
    // Hidden skin bodies too, so a kind shown later never keeps a glow from before.
    for (engine::MeshRenderer* mesh :
         gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
      meshes_.push_back({mesh, mesh->material.emissive});
    meshesFound_ = true;
  }
  for (const Lit& lit : meshes_)
    if (engine::MeshRenderer* mesh = lit.mesh.get())
      mesh->material.emissive = lit.own + kHitFlashGlow * strength;
  lit_ = strength > 0.0f;
}

}  // namespace content
