#pragma once
// Holds a camera at its authored offset from the point it hangs from, unless scenery stands
// between the two; the camera then sits just short of it. A wall at the fighter's back or the
// floor under a view tilted upward never fills the screen, and rays cast from the camera (the
// aim) start on the fighter's side of the wall.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Physics.h"

class CameraBoom : public engine::Behaviour {
 public:
  // World units kept between the camera and the scenery, more than the near plane's reach,
  // so the view never cuts into the wall it backs onto.
  static constexpr float kMargin = 0.25f;

  engine::Ref<engine::SceneObject> pivot;       // the point the camera hangs from
  int layerMask = engine::Physics::kAllLayers;  // layers whose scenery may hide the view

  // The spot nearest `to` on the way from `from` that no scenery hides: `to` itself when
  // nothing is in the way. Scenery is whatever has no body of its own, so monsters, fighters
  // and bullets passing by never push the camera about.
  static glm::vec3 ClearSpot(const glm::vec3& from, const glm::vec3& to, int layerMask);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  glm::vec3 restLocal_{0.0f};  // the authored offset under the parent
};
