#pragma once
// The six planes of what a view-projection matrix sees, for leaving out of the view's draw list
// the meshes that lie wholly outside it: a software rasteriser shades their vertices before it
// clips them away.

#include <array>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace engine {

class ViewFrustum {
 public:
  explicit ViewFrustum(const glm::mat4& viewProjection);

  // False only when the bounds placed by model lie wholly outside (tested as the sphere round
  // them, so near the corners some outside still count as seen).
  bool Sees(const Bounds& bounds, const glm::mat4& model) const;
  // False only when the sphere lies wholly outside. Inline: a crowd asks it every frame.
  bool SeesSphere(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : planes_)
      if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
  }

 private:
  std::array<glm::vec4, 6> planes_;  // normal inward, w the offset; normals of length 1
};

}  // namespace engine
