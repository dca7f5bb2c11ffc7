#include "platform/render/MeshRenderer.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {transform().position(), transform().position()};
  return mesh->bounds().Through(transform().localToWorldMatrix());
}

}  // namespace engine
