/*
 * Turns a mesh into an interleaved vertex buffer, an index buffer and a vertex array that
 * remembers both, keyed by the mesh's address. Get uploads on a miss and replaces an entry whose
 * mesh has died; Sweep drops the dead entries that nobody asks for again. The cache holds meshes
 * weakly, so it never keeps one alive. Its GL calls, the destructor's included, need the context
 * current.
 */
#include "platform/render/gl/GpuMeshCache.h"

#include <map>
#include <tuple>
#include <vector>

namespace engine {

namespace {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec4 color;
  glm::vec3 smoothNormal;
};

std::vector<glm::vec3> SmoothNormals(const Mesh& mesh) {
  using Key = std::tuple<float, float, float>;
  std::map<Key, glm::vec3> sums;
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  // Positions must match exactly to be merged. At a cube's corner, normals along x, y and z add up
  // to (1, 1, 1), which normalises to about 0.577 on each axis.
  for (size_t i = 0; i < v.size(); ++i) sums[Key{v[i].x, v[i].y, v[i].z}] += n[i];
  std::vector<glm::vec3> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const glm::vec3 sum = sums[Key{v[i].x, v[i].y, v[i].z}];
    // Opposite normals, as on a two-sided sheet, cancel to nearly zero and cannot be normalised,
    // so the corner keeps its own.
    out[i] = glm::length(sum) > 1e-6f ? glm::normalize(sum) : n[i];
  }
  return out;
}

void Attribute(GLuint location, GLint components, size_t offset) {
  glEnableVertexAttribArray(location);
  // The pointer argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this moment.
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [key, entry] : entries_) Free(entry);
}

const GpuMeshCache::GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
    // A live entry proves the address still belongs to the same mesh; an expired one may describe
    // an earlier mesh at a reused address.
    if (!it->second.mesh.expired()) return it->second.gpu;
    Free(it->second);
    entries_.erase(it);
  }
  return entries_.emplace(mesh.get(), Upload(mesh)).first->second.gpu;
}

void GpuMeshCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.mesh.expired()) {
      ++it;
      continue;
    }
    Free(it->second);
    it = entries_.erase(it);
  }
}

GpuMeshCache::Entry GpuMeshCache::Upload(const std::shared_ptr<const Mesh>& mesh) {
  const std::vector<glm::vec3> smooth = SmoothNormals(*mesh);
  std::vector<Vertex> vertices(mesh->vertices().size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    vertices[i] = {mesh->vertices()[i], mesh->normals()[i],
                   mesh->colors().empty() ? glm::vec4(1.0f) : mesh->colors()[i], smooth[i]};
  }
  Entry entry;
  entry.mesh = mesh;
  entry.gpu.indexCount = static_cast<GLsizei>(mesh->indices().size());
  glGenVertexArrays(1, &entry.gpu.vertexArray);
  glGenBuffers(1, &entry.vertexBuffer);
  glGenBuffers(1, &entry.indexBuffer);
  glBindVertexArray(entry.gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound already and be unbound before the
  // index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  Attribute(kPosition, 3, offsetof(Vertex, position));
  Attribute(kNormal, 3, offsetof(Vertex, normal));
  Attribute(kColor, 4, offsetof(Vertex, color));
  Attribute(kSmoothNormal, 3, offsetof(Vertex, smoothNormal));
  glBindVertexArray(0);
  return entry;
}

void GpuMeshCache::Free(Entry& entry) {
  glDeleteVertexArrays(1, &entry.gpu.vertexArray);
  glDeleteBuffers(1, &entry.vertexBuffer);
  glDeleteBuffers(1, &entry.indexBuffer);
}

}  // namespace engine
