/*
 * Circles the camera round the target, nearer in where scenery blocks the view. Enabling records
 * the target's heading and resets the orbit; each late step then advances the angle and places the
 * camera afresh from the target's current position.
 */
#include "player/DeathCamera.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "player/CameraBoom.h"

namespace {

const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// Heading of a placement's forward about the world up axis, degrees (0 faces +Z).
float Heading(const engine::Transform& t) {
  const glm::vec3 f = t.forward();
  // With x as the first argument, a forward along +X reads as 90 degrees.
  return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

void DeathCamera::OnEnable() {
  orbitAngle_ = 0.0f;
  startYaw_ = target ? Heading(target->transform()) : 0.0f;
  Place();
}

void DeathCamera::LateUpdate() {
  orbitAngle_ += orbitSpeed * engine::Time::deltaTime();
  Place();
}

void DeathCamera::Place() {
  if (!target) return;
  const glm::vec3 feet = target->transform().position();
  const glm::vec3 offset =
      engine::AngleAxis(startYaw_ + orbitAngle_, kWorldUp) * glm::vec3(0.0f, height, -distance);
  const glm::vec3 look = feet + kWorldUp * lookHeight;
  transform().SetPosition(CameraBoom::ClearSpot(look, feet + offset, layerMask));
  transform().LookAt(look);
}
