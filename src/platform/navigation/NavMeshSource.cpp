/*
 * Keeps boxes and meshes in local space and turns them into world-space triangles on request.
 * AddBox and AddMesh only store shapes; AppendTo reads the transform when called, so a later move
 * shows up only in a later append. Both kinds append their vertices first, then triangles whose
 * indices are shifted past what the output already held. Box winding is settled against an outward
 * normal, mesh winding by whether the transform mirrors.
 */
#include "platform/navigation/NavMeshSource.h"

#include <array>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

namespace {

// Corners of the unit cube, bit 0 for +x, bit 1 for +y, bit 2 for +z.
glm::vec3 Corner(int i) {
  return {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
}

// Faces as corner quads with their outward direction.
struct Face {
  std::array<int, 4> corners;
  glm::vec3 outward;
};
// Corners run round each quad, so the diagonal from first to third splits it in two. Their winding
// need not agree with outward, as AddTriangle settles that.
constexpr std::array<Face, 6> kFaces{{
    {{0, 2, 6, 4}, {-1, 0, 0}},
    {{1, 5, 7, 3}, {1, 0, 0}},
    {{0, 4, 5, 1}, {0, -1, 0}},
    {{2, 3, 7, 6}, {0, 1, 0}},
    {{0, 1, 3, 2}, {0, 0, -1}},
    {{4, 6, 7, 5}, {0, 0, 1}},
}};

void AddTriangle(NavMeshGeometry& out, int a, int b, int c, const glm::vec3& outward,
                 bool walkable) {
  const glm::vec3& va = out.vertices[a];
  // Any transform, mirrored ones too, keeps the outward side up for Recast.
  const glm::vec3 normal = glm::cross(out.vertices[b] - va, out.vertices[c] - va);
  // For an untransformed box, the top face's 2, 3, 7 has its normal along -y, against outward +y,
  // so it is stored as 2, 7, 3.
  if (glm::dot(normal, outward) < 0.0f) std::swap(b, c);
  out.triangles.push_back({a, b, c, walkable});
}

}  // namespace

NavMeshSource& NavMeshSource::AddBox(const glm::vec3& center, const glm::vec3& size) {
  boxes_.push_back({center, size});
  return *this;
}

bool NavMeshSource::AddMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  const int count = static_cast<int>(vertices.size());
  bool valid = indices.size() % 3 == 0;
  // Checked before storing, since AppendTo shifts indices unchecked and a bad one could land on
  // another source's vertices. Empty lists pass and add no triangles.
  for (int index : indices) valid = valid && index >= 0 && index < count;
  if (!valid) {
    Log::Line("NavMeshSource on " + gameObject().name() +
              ": the mesh needs three indices a triangle, each within its " +
              std::to_string(count) + " vertices; it is left out");
    return false;
  }
  meshes_.push_back({std::move(vertices), std::move(indices)});
  return true;
}

void NavMeshSource::AppendTo(NavMeshGeometry& out) const {
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  for (const Box& box : boxes_) AppendBox(box, toWorld, out);
  for (const Mesh& mesh : meshes_) {
    // With 8 vertices already in out, mesh index 2 becomes 10.
    const int base = static_cast<int>(out.vertices.size());
    for (const glm::vec3& v : mesh.vertices)
      out.vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    // A mirroring transform turns the winding over; turn it back so the walked side stays up.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      int b = base + mesh.indices[i + 1], c = base + mesh.indices[i + 2];
      if (mirrored) std::swap(b, c);
      out.triangles.push_back({base + mesh.indices[i], b, c, walkable});
    }
  }
}

void NavMeshSource::AppendBox(const Box& box, const glm::mat4& toWorld,
                              NavMeshGeometry& out) const {
  const int base = static_cast<int>(out.vertices.size());
  for (int i = 0; i < 8; ++i)
    out.vertices.push_back(glm::vec3(toWorld * glm::vec4(box.center + Corner(i) * box.size, 1.0f)));
  // The inverse transpose keeps normals perpendicular to their faces under uneven scale; only the
  // sign of a dot product is read from them, so they stay unnormalized.
  const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(toWorld)));
  for (const Face& face : kFaces) {
    const glm::vec3 outward = normalToWorld * face.outward;
    const auto& q = face.corners;
    AddTriangle(out, base + q[0], base + q[1], base + q[2], outward, walkable);
    AddTriangle(out, base + q[0], base + q[2], base + q[3], outward, walkable);
  }
}

void NavMeshSource::OnEnable() {
  // Null without an engine; OnDisable then has nothing to leave.
  world_ = Engine::Current() ? Engine::Current()->GetSystem<NavigationWorld>() : nullptr;
  if (world_) world_->Register(*this);
}

void NavMeshSource::OnDisable() {
  if (world_) world_->Unregister(*this);
  world_ = nullptr;
}

}  // namespace engine
