#pragma once
// A triangle mesh collider for static scenery (and kinematic bodies): floors, ramps, props of any
// shape. A dynamic body leaves its mesh colliders out.

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  // Three indices a triangle into vertices (object units). Refused with a logged reason when the
  // lists do not describe triangles; the mesh it had stays.
  bool SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }

  ShapeParams shapeParams() const override { return {static_cast<float>(revision_), 0, 0, 0}; }
  std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
  bool concave() const override { return true; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
  int revision_ = 0;
};

}  // namespace engine
