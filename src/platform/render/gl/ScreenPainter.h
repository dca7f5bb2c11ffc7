#pragma once
// Draws flat quads in screen pixels (origin bottom-left, like Input): plain rectangles, textured
// ones tinted by a colour, and nine-sliced ones, blended over what is already drawn. One program
// and one grid of vertices serve all three, so mixing them costs no state changes.

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/ui/NineSlice.h"

namespace engine {

class ScreenPainter {
 public:
  ScreenPainter();
  ~ScreenPainter();
  ScreenPainter(const ScreenPainter&) = delete;
  ScreenPainter& operator=(const ScreenPainter&) = delete;

  // Sets the blend and depth state for flat drawing over the whole drawable.
  void Begin(glm::ivec2 screen);
  void Fill(glm::vec2 min, glm::vec2 size, const glm::vec4& color);
  // uvMin and uvMax pick the part of the texture; swap their y to flip it.
  void Texture(glm::vec2 min, glm::vec2 size, GLuint texture, glm::vec2 uvMin, glm::vec2 uvMax,
               const glm::vec4& color);
  // All nine parts in one draw call; slice is in screen pixels.
  void Sliced(const NineSlice& slice, GLuint texture, const glm::vec4& color);
  glm::ivec2 screen() const { return screen_; }

 private:
  void Draw(const float grid[16], GLuint texture, const glm::vec4& color, GLsizei indices);

  GlProgram program_;
  GLint uScreen_, uGrid_, uColor_;
  GLuint array_ = 0, vertices_ = 0, indices_ = 0;
  GLuint white_ = 0;
  glm::ivec2 screen_{1, 1};
};

}  // namespace engine
