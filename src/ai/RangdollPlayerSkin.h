#pragma once
// An AI fighter's look: which head and body meshes its two renderers draw. The live fighter
// carries one, its ragdoll another that wears the same look and removes the ragdoll after
// 30 seconds.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

class RangdollPlayerSkin : public engine::Behaviour {
 public:
  static constexpr float kRagdollSeconds = 30.0f;  // how long a fallen teammate lies

  // By look index; the number of head meshes is the number of looks.
  std::vector<std::shared_ptr<const engine::Mesh>> heahMeshs;
  std::vector<std::shared_ptr<const engine::Mesh>> bodyMeshs;  // at least as many
  engine::Ref<engine::MeshRenderer> aIheadMesh;
  engine::Ref<engine::MeshRenderer> aIBodyMesh;
  float timeDestroy = kRagdollSeconds;  // seconds left, counted only on a ragdoll
  bool isRagdoll = false;

  // Puts look valueMesh on both renderers; a look past the tables changes nothing. Whether the
  // object removes itself follows this component's own isRagdoll, not the argument.
  void Init(std::uint8_t valueMesh, bool isRagdoll);

 protected:
  void Update() override;
};
