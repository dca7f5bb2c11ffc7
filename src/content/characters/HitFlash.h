#pragma once
// A monster's hit flash: whenever its health drops, every mesh of its body glows white for a
// moment and fades back, so a hit reads even in a crowd. Watches the EnemyController on its
// object; a pooled monster starts each use unlit.

#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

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
  int Health() const;
  void Paint(float strength);

  int lastHealth_ = 0;
  float left_ = 0.0f;
  bool lit_ = false;
  std::unordered_map<engine::MeshRenderer*, glm::vec3> glow_;  // each mesh's own glow
};

}  // namespace content
