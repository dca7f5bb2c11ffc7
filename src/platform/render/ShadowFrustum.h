#pragma once
// The sun's view for its shadow map: an orthographic box along the light that holds the given
// world bounds, so everything inside them casts and receives. A fixed box (the arena's) gives a
// fixed matrix, so shadow edges never crawl as characters move.

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace engine {

class ShadowFrustum {
 public:
  // World to the light's clip space (x, y, z in -1..1 for every point of world).
  static glm::mat4 Cover(const Bounds& world, glm::vec3 lightDirection);
};

}  // namespace engine
