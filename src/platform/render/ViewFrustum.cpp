#include "platform/render/ViewFrustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
  // Rows of the matrix: a clip-space point is inside while -w <= x, y, z <= w.
  const glm::mat4 t = glm::transpose(viewProjection);
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool ViewFrustum::Sees(const Bounds& bounds, const glm::mat4& model) const {
  const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.center(), 1.0f));
  const glm::vec3 half = bounds.size() * 0.5f;
  // Each axis of the box as the placement stretches it: the sphere through its corners.
  const glm::vec3 stretched{glm::length(glm::vec3(model[0])) * half.x,
                            glm::length(glm::vec3(model[1])) * half.y,
                            glm::length(glm::vec3(model[2])) * half.z};
  return SeesSphere(centre, glm::length(stretched));
}

}  // namespace engine
