#include "platform/render/ShadowFrustum.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ShadowFrustum::Cover(const Bounds& world, glm::vec3 lightDirection) {
  const glm::vec3 along = glm::normalize(lightDirection);
  // Any up that is not the light's own axis; a sun straight overhead takes +Z.
  const glm::vec3 up = std::abs(along.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 centre = world.center();
  const glm::mat4 view = glm::lookAt(centre - along, centre, up);
  const Bounds inView = world.Through(view);
  // The view looks down -Z: the nearest points have the largest z.
  const glm::mat4 projection = glm::ortho(inView.min.x, inView.max.x, inView.min.y, inView.max.y,
                                          -inView.max.z, -inView.min.z);
  return projection * view;
}

}  // namespace engine
