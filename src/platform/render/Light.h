#pragma once
// The scene's directional light, shining along its object's forward, and the ambient light that
// fills the shade. The first enabled one in hierarchy order lights the scene; without one the
// renderer uses a default sun.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  glm::vec3 color{1.0f, 0.96f, 0.9f};
  float intensity = 1.0f;
  glm::vec3 ambientColor{0.38f, 0.42f, 0.5f};
  // Height of the ground that blob shadows lie on (world units); the arena floor is flat.
  float shadowGroundHeight = 0.0f;
  float shadowStrength = 0.55f;  // darkness at a shadow's centre, 0..1

  glm::vec3 direction() const { return transform().forward(); }
};

}  // namespace engine
