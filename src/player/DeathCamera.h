#pragma once
// The view while the human fighter is dead: from high behind where it fell it circles slowly
// round the body, always looking at it, so the death pause is not a frozen picture. A wall
// between the body and the camera draws the camera in on the body's side of it.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

class DeathCamera : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> target;  // the fighter whose fall is watched
  float height = 7.0f;                      // world units above the target's feet
  float distance = 6.0f;                    // world units out from the target, level
  float lookHeight = 0.3f;                  // world units above the feet that the view centres on
  float orbitSpeed = 12.0f;                 // degrees per second round the target
  int layerMask = engine::Physics::kAllLayers;  // layers whose scenery may hide the body

  // Degrees about the world up axis from the target's forward to the camera's side; 0 is
  // straight behind it.
  float orbitAngle() const { return orbitAngle_; }

 protected:
  // Starts behind the target, as it faced when it fell.
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Place();

  float startYaw_ = 0.0f;
  float orbitAngle_ = 0.0f;
};
