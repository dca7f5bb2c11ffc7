#include "platform/render/gl/ScreenPainter.h"

#include <cstddef>

#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMipmapped;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMipmapped;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMipmapped = aMipmapped;
  gl_Position = vec4(aPixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// High precision: a texel of the atlas is finer than a medium float near 1.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in float vMipmapped;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // Texts are shown a texel to a pixel and have no smaller copies: biased down to the full size.
  fragColor = texture(uTexture, vUv, (vMipmapped - 1.0) * 16.0) * vColor;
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
  attribute(3, 1, offsetof(Vertex, mipmapped));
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

void ScreenPainter::Fill(glm::vec2 min, glm::vec2 size, const glm::vec4& color) {
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  Quad(min, min + size, atlas_.white(), atlas_.white(), atlas_.texture(), false, color);
}

void ScreenPainter::Texture(glm::vec2 min, glm::vec2 size, const UiTexture& texture,
                            glm::vec2 partMin, glm::vec2 partMax, const glm::vec4& color) {
  if (texture.id == 0 || size.x <= 0.0f || size.y <= 0.0f) return;
  Quad(min, min + size, glm::mix(texture.uvMin, texture.uvMax, partMin),
       glm::mix(texture.uvMin, texture.uvMax, partMax), texture.id, texture.mipmapped, color);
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
           glm::mix(texture.uvMin, texture.uvMax, partMax), texture.id, texture.mipmapped, color);
    }
}

void ScreenPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                         GLuint texture, bool mipmapped, const glm::vec4& color) {
  if (color.w <= 0.0f) return;
  if (texture != queuedTexture_) End();
  queuedTexture_ = texture;
  const float mip = mipmapped ? 1.0f : 0.0f;
  const Vertex bottomLeft{min, uvMin, color, mip};
  const Vertex bottomRight{{max.x, min.y}, {uvMax.x, uvMin.y}, color, mip};
  const Vertex topLeft{{min.x, max.y}, {uvMin.x, uvMax.y}, color, mip};
  const Vertex topRight{max, uvMax, color, mip};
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
