#pragma once
// The scene's directional light, shining along its object's forward, with the air round it:
// the ambient light that fills the shade (brighter from the sky than from the ground) and the
// distance fog. The first enabled one in hierarchy order lights the scene; without one the
// renderer uses a default sun.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  glm::vec3 ambientColor{0.38f, 0.42f, 0.5f};  // from the sky, on faces looking up
  glm::vec3 groundColor{0.25f, 0.27f, 0.33f};  // from the ground, on faces looking down
  // Casts shadows through a shadow map; off, or where the context cannot make one, blob shadows
  // stand in.
  bool shadowMap = true;
  // Height of the ground that blob shadows lie on (world units); the arena floor is flat.
  float shadowGroundHeight = 0.0f;
  float shadowStrength = 0.55f;  // darkness at a blob shadow's centre, 0..1
  // Fog from fogStart to fogEnd world units away from the camera, toward the camera's
  // background colour; none when fogEnd is not past fogStart.
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  float fogDensity = 1.0f;  // how much of the background shows at fogEnd and beyond, 0..1

  glm::vec3 direction() const { return transform().forward(); }
};

}  // namespace engine
