#pragma once
// A monster's hit flash: whenever its health drops, every mesh of its body glows white for a
// moment and fades back, so a hit reads even in a crowd. Watches the EnemyController on its
// object; a pooled monster starts each use unlit.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class EnemyController;

namespace engine {
class MeshRenderer;
}

namespace content {

// Seconds from the hit to no glow: long enough to see at 60 frames a second, short enough that
// a stream of hits flickers instead of staying lit.
inline constexpr float kHitFlashSeconds = 0.12f;
inline constexpr glm::vec3 kHitFlashGlow{0.9f, 0.85f, 0.8f};  // added to the glow at the hit

class HitFlash : public engine::Behaviour {
 public:
  float strength() const { return left_ / kHitFlashSeconds; }  // 1 at the hit, 0 when done

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  int Health();
  void Paint(float strength);

  struct Lit {
    engine::Ref<engine::MeshRenderer> mesh;
    glm::vec3 own;  // the mesh's own glow
  };

  int lastHealth_ = 0;
  float left_ = 0.0f;
  bool lit_ = false;
  engine::Ref<EnemyController> monster_;
  // The body's meshes, hidden skins too, looked up at the first paint: a monster is made whole
  // from its template, and a crowd's flashes would otherwise search every body each frame.
  std::vector<Lit> meshes_;
  bool meshesFound_ = false;
};

}  // namespace content
