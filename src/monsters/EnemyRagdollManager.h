#pragma once
// A pooled monster ragdoll: shows the body of the dead monster's kind and goes back to its pool
// after a while. Most bodies fall limp; a few kinds keep playing their animation.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class EnemyRagdollManager : public engine::Behaviour {
 public:
  static constexpr float kLifeTime = 10.0f;  // seconds a ragdoll lies before it is returned
  // Kinds whose ragdoll keeps animating instead of falling limp.
  static constexpr int kAnimatedBodyA = 1;
  static constexpr int kAnimatedBodyB = 9;

  std::vector<engine::Ref<engine::SceneObject>> ragdoll;  // one body per kind, by skin index
  float timeDestroy = kLifeTime;                          // seconds left before returning

  void InitRagdoll(int value);

 protected:
  void Update() override;

 private:
  static engine::Animator* AnimatorOf(engine::SceneObject& body);
};
