#include "platform/render/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {transform().position(), transform().position()};
  return mesh->bounds().Through(transform().localToWorldMatrix());
}

const std::shared_ptr<const Mesh>& MeshRenderer::MeshSeenFrom(const glm::mat4& model, glm::vec3 eye,
                                                              float focalPixels) const {
  if (!farMesh || !mesh) return mesh;
  const float distance = glm::distance(glm::vec3(model[3]), eye);
  const float span = glm::length(glm::mat3(model) * mesh->bounds().size());
  return span * focalPixels < farPixels * distance ? farMesh : mesh;
}

}  // namespace engine
