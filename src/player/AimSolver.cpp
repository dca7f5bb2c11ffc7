#include "player/AimSolver.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/SceneObject.h"

namespace {

const glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

// The share (0..1) of the turn that takes `from` onto `to` (both unit).
glm::quat Toward(const glm::vec3& from, const glm::vec3& to, float share) {
  return glm::slerp(kNoTurn, glm::rotation(from, to), std::clamp(share, 0.0f, 1.0f));
}

}  // namespace

void AimSolver::LateUpdate() {
  Solve();
}

void AimSolver::Solve() {
  if (!aimTransform || !target || glm::length(axis) <= 0.0f) return;
  std::vector<glm::quat>& animated = animated_;
  animated.clear();
  for (const Bone& b : bones)
    animated.push_back(b.bone ? b.bone->transform().localRotation() : kNoTurn);
  const glm::vec3 unitAxis = glm::normalize(axis);
  const float reached = std::cos(glm::radians(kReachedDegrees));
  for (int pass = 0; pass < iterations; ++pass) {
    for (size_t i = 0; i < bones.size(); ++i) {
      const Bone& b = bones[i];
      if (!b.bone || !(b.weight > 0.0f)) continue;
      const engine::Transform& aimed = aimTransform->transform();
      // Its turn first: placing the aimed part whole, after a bone above it turned, places its
      // position too, which alone would be worked out apart first.
      const glm::quat aimedTurn = aimed.rotation();
      const glm::vec3 toTarget = target->transform().position() - aimed.position();
      if (glm::length(toTarget) < kMinTargetDistance) return;
      const glm::vec3 pointing = glm::normalize(aimedTurn * unitAxis);
      const glm::vec3 wanted = glm::normalize(toTarget);
      if (glm::dot(pointing, wanted) >= reached) return;
      engine::Transform& t = b.bone->transform();
      t.SetRotation(Toward(pointing, wanted, b.weight) * t.rotation());
      // Never farther from the animated pose than the bone allows.
      const glm::quat off = t.localRotation() * glm::inverse(animated[i]);
      const float offDegrees = glm::degrees(glm::angle(off));
      if (offDegrees > b.maxDegrees)
        t.SetLocalRotation(glm::slerp(kNoTurn, off, b.maxDegrees / offDegrees) * animated[i]);
    }
  }
}

float AimSolver::AimError() const {
  if (!aimTransform || !target || glm::length(axis) <= 0.0f) return 180.0f;
  const engine::Transform& aimed = aimTransform->transform();
  const glm::vec3 toTarget = target->transform().position() - aimed.position();
  if (glm::length(toTarget) < kMinTargetDistance) return 0.0f;
  const glm::vec3 pointing = glm::normalize(aimed.rotation() * glm::normalize(axis));
  const float cosine = std::clamp(glm::dot(pointing, glm::normalize(toTarget)), -1.0f, 1.0f);
  return glm::degrees(std::acos(cosine));
}
