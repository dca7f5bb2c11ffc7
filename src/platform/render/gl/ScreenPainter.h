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

  // Which of a picture's copies (0 the full size, up to levels - 1) a quad showing texels of it
  // over pixels reads: the one whose size is nearest the quad's on screen.
  static int Level(glm::vec2 texels, glm::vec2 pixels, int levels);

 private:
  struct Vertex {
    glm::vec2 pixel;
    glm::vec2 uv;
    glm::vec4 color;
    float level;  // the copy read, the same over the quad
  };
  // Below this shrinking (the square root of 2: half a level) the full size is nearer.
  static constexpr float kHalfLevelShrink = 1.41421356f;
  int LevelOf(const UiTexture& texture, glm::vec2 partMin, glm::vec2 partMax,
              glm::vec2 pixels) const;
  void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, GLuint texture,
            int level, const glm::vec4& color);

  const UiAtlas& atlas_;
  GlProgram program_;
  GLint uScreen_;
  GLuint array_ = 0, vertices_ = 0;
  std::vector<Vertex> queued_;
  GLuint queuedTexture_ = 0;
  glm::ivec2 screen_{1, 1};
};

}  // namespace engine
