#pragma once
// Draws a mesh at its object's placement with a material, casting a shadow into the sun's
// shadow map. With blobShadow set, and only where there is no shadow map, a soft dark disc lies
// on the ground under it instead, sized by the mesh's footprint.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> m, const Material& mat = {})
      : mesh(std::move(m)), material(mat) {}

  std::shared_ptr<const Mesh> mesh;  // nothing is drawn without one
  Material material;
  bool blobShadow = false;
  // Into the sun's shadow map; off for what lies flat under everything (the floor).
  bool castShadows = true;
  // A coarser mesh of the same shape drawn into the shadow map in its place: the map is small,
  // so the detail does not show there, and its vertices are shaded a second time a frame.
  std::shared_ptr<const Mesh> shadowMesh;
  // Coarser meshes of the same shape drawn in view in its place while the mesh spans fewer than
  // their pixels on screen (the diagonal of its bounds): a far figure's round parts look as
  // round with fewer vertices, and every vertex costs. The far one wins where both apply.
  std::shared_ptr<const Mesh> midMesh;
  float midPixels = 0.0f;
  std::shared_ptr<const Mesh> farMesh;
  float farPixels = 0.0f;
  // Set on scenery that never moves or changes look once its scene is built: its mesh is merged
  // with the other static ones and drawn with them in one go.
  bool isStatic = false;

  // The mesh's bounds through the object's placement (axis-aligned, world units).
  Bounds worldBounds() const;
  // The mesh to draw at placement model, seen from eye through a camera with focalPixels (the
  // screen's height in pixels over twice the tangent of half the vertical field of view).
  const std::shared_ptr<const Mesh>& MeshSeenFrom(const glm::mat4& model, glm::vec3 eye,
                                                  float focalPixels) const;
};

}  // namespace engine
