#include "platform/render/gl/ScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aLevel;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out float vLevel;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLevel = aLevel;
  gl_Position = vec4(aPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// High precision: a texel of the atlas is finer than a medium float near 1.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in float vLevel;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // The copy is chosen for the whole quad: a software rasteriser would otherwise work out the
  // level on every pixel and blend two copies.
  fragColor = textureLod(uTexture, vUv, vLevel) * vColor;
}
)";

}  // namespace

ScreenPainter::ScreenPainter(const UiAtlas& atlas)
    : atlas_(atlas), program_("screen", kVertex, kFragment) {
  uScreen_ = program_.Uniform("uScreen");
  glGenVertexArrays(1, &array_);
  glGenBuffers(1, &vertices_);
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, pixel));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 1, offsetof(Vertex, level));
  glBindVertexArray(0);
}

ScreenPainter::~ScreenPainter() {
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &array_);
}

void ScreenPainter::Begin(glm::ivec2 screen) {
  End();
  screen_ = glm::max(screen, glm::ivec2(1));
  glViewport(0, 0, screen_.x, screen_.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glUniform2f(uScreen_, static_cast<float>(screen_.x), static_cast<float>(screen_.y));
  glActiveTexture(GL_TEXTURE0);
}

int ScreenPainter::Level(glm::vec2 texels, glm::vec2 pixels, int levels) {
  if (pixels.x <= 0.0f || pixels.y <= 0.0f) return 0;
  // The larger of the two shrinkings, as the sampler would judge it on every pixel of a quad
  // square to the screen; the copy nearest it, as a nearest-copy filter picks.
  const float shrink = std::max(std::abs(texels.x) / pixels.x, std::abs(texels.y) / pixels.y);
  if (!(shrink > kHalfLevelShrink)) return 0;
  const int level = static_cast<int>(std::ceil(std::log2(shrink) - 0.5f));
  return std::clamp(level, 0, levels - 1);
}

void ScreenPainter::Fill(glm::vec2 min, glm::vec2 size, const glm::vec4& color) {
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  Quad(min, min + size, atlas_.white(), atlas_.white(), atlas_.texture(), 0, color);
}

int ScreenPainter::LevelOf(const UiTexture& texture, glm::vec2 partMin, glm::vec2 partMax,
                           glm::vec2 pixels) const {
  if (!texture.mipmapped) return 0;
  return Level(glm::vec2(texture.size) * (partMax - partMin), pixels, UiAtlas::kLevels);
}

void ScreenPainter::Texture(glm::vec2 min, glm::vec2 size, const UiTexture& texture,
                            glm::vec2 partMin, glm::vec2 partMax, const glm::vec4& color) {
  if (texture.id == 0 || size.x <= 0.0f || size.y <= 0.0f) return;
  Quad(min, min + size, glm::mix(texture.uvMin, texture.uvMax, partMin),
       glm::mix(texture.uvMin, texture.uvMax, partMax), texture.id,
       LevelOf(texture, partMin, partMax, size), color);
}

void ScreenPainter::Sliced(const NineSlice& slice, const UiTexture& texture,
                           const glm::vec4& color) {
  if (texture.id == 0 || slice.x[3] <= slice.x[0] || slice.y[3] <= slice.y[0]) return;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const glm::vec2 min{slice.x[column], slice.y[row]};
      const glm::vec2 max{slice.x[column + 1], slice.y[row + 1]};
      if (max.x <= min.x || max.y <= min.y) continue;
      const glm::vec2 partMin{slice.u[column], slice.v[row]};
      const glm::vec2 partMax{slice.u[column + 1], slice.v[row + 1]};
      Quad(min, max, glm::mix(texture.uvMin, texture.uvMax, partMin),
           glm::mix(texture.uvMin, texture.uvMax, partMax), texture.id,
           LevelOf(texture, partMin, partMax, max - min), color);
    }
}

void ScreenPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         GLuint texture, int level, const glm::vec4& color) {
  if (color.w <= 0.0f) return;
  if (texture != queuedTexture_) End();
  queuedTexture_ = texture;
  const float lod = static_cast<float>(level);
  const Vertex bottomLeft{min, uvMin, color, lod};
  const Vertex bottomRight{{max.x, min.y}, {uvMax.x, uvMin.y}, color, lod};
  const Vertex topLeft{{min.x, max.y}, {uvMin.x, uvMax.y}, color, lod};
  const Vertex topRight{max, uvMax, color, lod};
  queued_.insert(queued_.end(), {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight});
}

void ScreenPainter::End() {
  if (queued_.empty()) return;
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(queued_.size() * sizeof(Vertex)),
               queued_.data(), GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, queuedTexture_);
  GlDrawCalls::Arrays(GL_TRIANGLES, 0, static_cast<GLsizei>(queued_.size()));
  glBindVertexArray(0);
  queued_.clear();
}

}  // namespace engine
