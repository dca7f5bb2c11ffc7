#include "player/CameraBoom.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

glm::vec3 CameraBoom::ClearSpot(const glm::vec3& from, const glm::vec3& to, int layerMask) {
  const glm::vec3 way = to - from;
  const float length = glm::length(way);
  if (!(length > 0.0f)) return to;
  const glm::vec3 direction = way / length;
  // A margin past the end as well: scenery just behind the camera would cut into the view.
  engine::RaycastHit hit;
  if (!engine::Physics::RaycastScenery(from, direction, length + kMargin, layerMask, hit))
    return to;
  return from + direction * std::clamp(hit.distance - kMargin, 0.0f, length);
}

void CameraBoom::Awake() {
  restLocal_ = transform().localPosition();
}

void CameraBoom::LateUpdate() {
  transform().SetLocalPosition(restLocal_);
  if (!pivot) return;
  transform().SetPosition(
      ClearSpot(pivot->transform().position(), transform().position(), layerMask));
}
