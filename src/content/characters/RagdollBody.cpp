/*
 * Remembers the local pose found in Awake and restores it on every enable, before the spin,
 * because the spin's world axis is read from the restored rotation.
 */
#include "content/characters/RagdollBody.h"

#include "platform/physics/Rigidbody.h"

namespace content {

void RagdollBody::Awake() {
  body = GetComponent<engine::Rigidbody>();
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
}

void RagdollBody::OnEnable() {
  transform().SetLocalPosition(restPosition_);
  transform().SetLocalRotation(restRotation_);
  if (!body) return;
  body->SetVelocity(glm::vec3(0.0f));
  body->SetAngularVelocity(transform().rotation() * glm::vec3(-kTipSpin, 0.0f, 0.0f));
}

}  // namespace content
