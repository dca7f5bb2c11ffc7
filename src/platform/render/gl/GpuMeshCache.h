#pragma once
// GPU copies of meshes, made on first draw and freed once the mesh is gone. Each vertex also
// carries a normal smoothed over every corner at the same place, which the outline pushes
// outwards so that the rim stays closed at hard edges.

#include <memory>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "platform/render/Mesh.h"

namespace engine {

class GpuMeshCache {
 public:
  // Attribute locations shared by every program that draws meshes.
  static constexpr GLuint kPosition = 0;
  static constexpr GLuint kNormal = 1;
  static constexpr GLuint kColor = 2;
  static constexpr GLuint kSmoothNormal = 3;

  struct GpuMesh {
    GLuint vertexArray = 0;
    GLsizei indexCount = 0;
  };

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the copies of meshes nobody holds any more.
  void Sweep();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;  // a dead one means the address may be reused
    GpuMesh gpu;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
  };
  static Entry Upload(const std::shared_ptr<const Mesh>& mesh);
  static void Free(Entry& entry);

  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
