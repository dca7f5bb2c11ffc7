#pragma once
// The corners (0,0)..(1,1) as a triangle strip in attribute 0, for a shader that places a quad
// itself (blob shadows; screen rectangles have their own grid of lines).

#include <GLES3/gl3.h>

namespace engine {

class UnitQuad {
 public:
  UnitQuad();
  ~UnitQuad();
  UnitQuad(const UnitQuad&) = delete;
  UnitQuad& operator=(const UnitQuad&) = delete;

  // Its vertex array, which a user may give instance attributes of its own.
  void Bind() const { glBindVertexArray(array_); }

 private:
  GLuint array_ = 0, buffer_ = 0;
};

}  // namespace engine
