#pragma once
// Every draw call of the renderer goes through here, so the counts a frame reports are exact:
// the calls, and the triangles they hand the rasteriser.

#include <GLES3/gl3.h>

namespace engine {

class GlDrawCalls {
 public:
  static void Elements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    Count(mode, count, 1);
    glDrawElements(mode, count, type, offset);
  }
  static void ElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset,
                                GLsizei instances) {
    Count(mode, count, instances);
    glDrawElementsInstanced(mode, count, type, offset, instances);
  }
  static void Arrays(GLenum mode, GLint first, GLsizei count) {
    Count(mode, count, 1);
    glDrawArrays(mode, first, count);
  }
  static void ArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    Count(mode, count, instances);
    glDrawArraysInstanced(mode, first, count, instances);
  }

  // Draw calls and triangles since the last Reset.
  static int count() { return count_; }
  static long long triangles() { return triangles_; }
  static void Reset() {
    count_ = 0;
    triangles_ = 0;
  }

 private:
  static void Count(GLenum mode, GLsizei vertices, GLsizei instances) {
    ++count_;
    const GLsizei each = mode == GL_TRIANGLE_STRIP ? vertices - 2 : vertices / 3;
    triangles_ += static_cast<long long>(each > 0 ? each : 0) * instances;
  }

  static inline int count_ = 0;
  static inline long long triangles_ = 0;
};

}  // namespace engine
