/*
 * Checks a triangle list before adopting it and, when a shape is wanted, copies it scaled into a
 * Bullet triangle mesh with a tree over it. SetMesh refuses bad input before touching a member, so
 * BuildShape can index vertices_ unchecked.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "platform/core/Log.h"

namespace engine {

namespace {

// The mesh data must outlive Bullet's tree over it: the shape owns it. The holder comes first
// among the bases so that it is built before the tree and freed after it.
struct MeshHolder {
  std::unique_ptr<btTriangleMesh> mesh;
};

class OwnedMeshShape : private MeshHolder, public btBvhTriangleMeshShape {
 public:
  // The tree is given MeshHolder::mesh because built has been moved from by then.
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> built)
      : MeshHolder{std::move(built)}, btBvhTriangleMeshShape(MeshHolder::mesh.get(), true) {}
};

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  auto refuse = [this](const std::string& why) {
    Log::Line("MeshCollider on " + gameObject().name() + ": " + why + "; mesh unchanged");
    return false;
  };
  if (indices.empty() || indices.size() % 3 != 0)
    return refuse(std::to_string(indices.size()) + " indices do not make whole triangles");
  // With four vertices the valid indices are 0 to 3; a 4 would make BuildShape read past the end.
  for (uint32_t i : indices)
    if (i >= vertices.size())
      return refuse("index " + std::to_string(i) + " past the " + std::to_string(vertices.size()) +
                    " vertices");
  for (const glm::vec3& v : vertices)
    if (!Finite(v)) return refuse("a vertex is not a finite number");
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // shapeParams reports this count, so a new mesh shows as a changed parameter even when it has as
  // many vertices as the old one.
  ++revision_;
  Changed();
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
  if (indices_.empty()) {
    Log::Line("MeshCollider on " + gameObject().name() + " has no mesh; it collides with nothing");
    return nullptr;
  }
  // The scale is baked into the copied vertices, so another scale needs another shape.
  auto mesh = std::make_unique<btTriangleMesh>();
  auto at = [&](uint32_t i) {
    const glm::vec3 v = vertices_[i] * scale;
    return btVector3(v.x, v.y, v.z);
  };
  for (size_t i = 0; i + 2 < indices_.size(); i += 3)
    mesh->addTriangle(at(indices_[i]), at(indices_[i + 1]), at(indices_[i + 2]), false);
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

}  // namespace engine
