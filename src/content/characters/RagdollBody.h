#pragma once
// A ragdoll body that is shown again and again from its pool: each time it is shown it stands
// where the monster stood, at rest, and tips over backwards from there.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace content {

class RagdollBody : public engine::Behaviour {
 public:
  // Backward spin given when shown, radians per second about the body's own right axis: enough
  // to pass the tipping point of a narrow body in a few frames.
  static constexpr float kTipSpin = 3.0f;

  engine::Ref<engine::Rigidbody> body;  // on the same object; found on creation

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  glm::vec3 restPosition_{0.0f};
  glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace content
