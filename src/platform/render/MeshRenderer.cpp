/*
 * Works out where a mesh lies in the world and picks which level of detail to draw from its size
 * on screen. Without a mesh, the bounds shrink to a point at the object's position.
 */
#include "platform/render/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {transform().position(), transform().position()};
  return mesh->bounds().Through(transform().localToWorldMatrix());
}

const std::shared_ptr<const Mesh>& MeshRenderer::MeshSeenFrom(const glm::mat4& model, glm::vec3 eye,
                                                              float focalPixels) const {
  if ((!farMesh && !midMesh) || !mesh) return mesh;
  const float distance = glm::distance(glm::vec3(model[3]), eye);
  // Pixels on screen times the distance, so nothing divides by a distance of 0.
  const float span = glm::length(glm::mat3(model) * mesh->bounds().size()) * focalPixels;
  // A world diagonal of 2 with focalPixels 1000 gives a span of 2000; at distance 50 that is 40
  // pixels, so a farPixels of 50 picks farMesh (2000 < 2500).
  if (farMesh && span < farPixels * distance) return farMesh;
  if (midMesh && span < midPixels * distance) return midMesh;
  return mesh;
}

}  // namespace engine
