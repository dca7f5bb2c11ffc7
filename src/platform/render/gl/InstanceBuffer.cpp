/*
 * Uploads all instances in one go, then aims the instance attributes at a batch's first one.
 * Upload must come before the draws that read the data, and Bind must follow the binding of the
 * batch's vertex array, which stores the pointers.
 */
#include "platform/render/gl/InstanceBuffer.h"

#include <cstddef>

namespace engine {

namespace {

static_assert(sizeof(DrawInstance) == 32 * sizeof(float), "instances are packed floats");

void Columns(GLuint location, int columns, int rows, size_t offset) {
  // A matrix takes one location per column: column 2 of the model matrix is location 6, 32 bytes
  // into the matrix.
  for (int c = 0; c < columns; ++c) {
    const GLuint at = location + static_cast<GLuint>(c);
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, rows, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<const void*>(offset + c * rows * sizeof(float)));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(at, 1);
  }
}

}  // namespace

InstanceBuffer::InstanceBuffer() {
  glGenBuffers(1, &buffer_);
}

InstanceBuffer::~InstanceBuffer() {
  glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Upload(const std::vector<DrawInstance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store each frame: the driver need not wait for last frame's draws to finish.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance)),
               instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void InstanceBuffer::Bind(size_t first) const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // Instances are 128 bytes, so a batch starting at 10 reads from byte 1280.
  const size_t base = first * sizeof(DrawInstance);
  Columns(kModel, 4, 4, base + offsetof(DrawInstance, model));
  Columns(kNormalMatrix, 3, 3, base + offsetof(DrawInstance, normalMatrix));
  Columns(kColor, 1, 4, base + offsetof(DrawInstance, color));
  Columns(kEmissive, 1, 3, base + offsetof(DrawInstance, emissive));
}

}  // namespace engine
