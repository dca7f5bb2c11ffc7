#pragma once
// A ragdoll (a monster's or a fallen teammate's) fades out over its last moments instead of
// vanishing: its meshes turn see-through as the ragdoll's time runs out, and are solid again for
// its next use.

#include <optional>

#include "platform/core/Behaviour.h"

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
};

}  // namespace content
