#pragma once
// The frame's per-instance data (placement, normal matrix, colour, glow) in one GL buffer;
// a batch points the instance attributes of the bound vertex array at its first instance.

#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/DrawList.h"

namespace engine {

class InstanceBuffer {
 public:
  // Attribute locations, after the mesh's own (GpuMeshCache); a mat4 takes four, a mat3 three.
  static constexpr GLuint kModel = 4;
  static constexpr GLuint kNormalMatrix = 8;
  static constexpr GLuint kColor = 11;
  static constexpr GLuint kEmissive = 12;

  InstanceBuffer();
  ~InstanceBuffer();
  InstanceBuffer(const InstanceBuffer&) = delete;
  InstanceBuffer& operator=(const InstanceBuffer&) = delete;

  void Upload(const std::vector<DrawInstance>& instances);
  // Into the vertex array bound now, from instance first onwards.
  void Bind(size_t first) const;

 private:
  GLuint buffer_ = 0;
};

}  // namespace engine
