#pragma once
// Draws flat quads in screen pixels (origin bottom-left, like Input): plain rectangles, textured
// ones tinted by a colour, and nine-sliced ones, blended over what is already drawn. Quads are
// queued in the order asked and drawn together, one call for every run that reads the same
// texture, so a screen whose pictures and texts all sit in the widgets' atlas costs one call.

#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/UiAtlas.h"
#include "platform/ui/NineSlice.h"

namespace engine {

class ScreenPainter {
 public:
  explicit ScreenPainter(const UiAtlas& atlas);
  ~ScreenPainter();
  ScreenPainter(const ScreenPainter&) = delete;
  ScreenPainter& operator=(const ScreenPainter&) = delete;

  // Sets the blend and depth state for flat drawing over the whole drawable; what an earlier
  // Begin queued is drawn first.
  void Begin(glm::ivec2 screen);
  void Fill(glm::vec2 min, glm::vec2 size, const glm::vec4& color);
  // partMin and partMax pick the part of the picture (0..1, from its bottom-left).
  void Texture(glm::vec2 min, glm::vec2 size, const UiTexture& texture, glm::vec2 partMin,
               glm::vec2 partMax, const glm::vec4& color);
  void Texture(glm::vec2 min, glm::vec2 size, const UiTexture& texture, const glm::vec4& color) {
    Texture(min, size, texture, glm::vec2(0.0f), glm::vec2(1.0f), color);
  }
  // slice is in screen pixels; its texture coordinates are the picture's own (0..1).
  void Sliced(const NineSlice& slice, const UiTexture& texture, const glm::vec4& color);
  // Draws what is queued.
  void End();
  glm::ivec2 screen() const { return screen_; }

 private:
  struct Vertex {
    glm::vec2 pixel;
    glm::vec2 uv;
    glm::vec4 color;
    float mipmapped;
  };
  void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, GLuint texture,
            bool mipmapped, const glm::vec4& color);

  const UiAtlas& atlas_;
  GlProgram program_;
  GLint uScreen_;
  GLuint array_ = 0, vertices_ = 0;
  std::vector<Vertex> queued_;
  GLuint queuedTexture_ = 0;
  glm::ivec2 screen_{1, 1};
};

}  // namespace engine
