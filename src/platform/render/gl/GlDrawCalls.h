#pragma once
// Every draw call of the renderer goes through here, so the count a frame reports is exact.

#include <GLES3/gl3.h>

namespace engine {

class GlDrawCalls {
 public:
  static void Elements(GLenum mode, GLsizei count, GLenum type, const void* offset) {
    ++count_;
    glDrawElements(mode, count, type, offset);
  }
  static void ElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* offset,
                                GLsizei instances) {
    ++count_;
    glDrawElementsInstanced(mode, count, type, offset, instances);
  }
  static void Arrays(GLenum mode, GLint first, GLsizei count) {
    ++count_;
    glDrawArrays(mode, first, count);
  }
  static void ArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    ++count_;
    glDrawArraysInstanced(mode, first, count, instances);
  }

  // Draw calls since the last Reset.
  static int count() { return count_; }
  static void Reset() { count_ = 0; }

 private:
  static inline int count_ = 0;
};

}  // namespace engine
