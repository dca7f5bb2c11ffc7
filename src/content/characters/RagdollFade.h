#pragma once
// A ragdoll (a monster's or a fallen teammate's) fades out over its last moments instead of
// vanishing: its meshes turn see-through as the ragdoll's time runs out, and are solid again for
// its next use.

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace content {

// Seconds before its removal that a ragdoll starts to fade.
inline constexpr float kRagdollFadeSeconds = 1.5f;

class RagdollFade : public engine::Behaviour {
 public:
  float opacity() const { return opacity_; }

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Paint(float opacity);
  // Seconds before the ragdoll this sits on is removed; none on anything else.
  std::optional<float> SecondsLeft() const;

  float opacity_ = 1.0f;
  // Its meshes, hidden bodies of the other kinds too (so none comes back half faded), found
  // each time the ragdoll is switched on rather than at every frame of the fade.
  std::vector<engine::Ref<engine::MeshRenderer>> meshes_;
};

}  // namespace content
