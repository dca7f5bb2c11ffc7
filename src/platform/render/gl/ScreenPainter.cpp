#include "platform/render/gl/ScreenPainter.h"

#include <array>

#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
// A crossing of the grid's lines: column line i and row line j, each 0..3.
layout(location = 0) in vec2 aLine;
uniform vec2 uScreen;
// Columns: the pixel x of each column line, the pixel y of each row line, their u, their v.
uniform mat4 uGrid;
out vec2 vUv;
void main() {
  int i = int(aLine.x);
  int j = int(aLine.y);
  vec2 pixel = vec2(uGrid[0][i], uGrid[1][j]);
  vUv = vec2(uGrid[2][i], uGrid[3][j]);
  gl_Position = vec4(pixel / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * uColor;
}
)";

constexpr int kLines = 4;
constexpr GLsizei kQuadIndices = 6;
constexpr GLsizei kGridIndices = 9 * kQuadIndices;

// Two triangles per cell, the bottom-left cell first: a plain quad draws only that one.
std::array<GLubyte, kGridIndices> GridIndices() {
  std::array<GLubyte, kGridIndices> indices{};
  int at = 0;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const auto corner = [&](int dx, int dy) {
        return static_cast<GLubyte>((row + dy) * kLines + column + dx);
      };
      for (GLubyte index :
           {corner(0, 0), corner(1, 0), corner(0, 1), corner(0, 1), corner(1, 0), corner(1, 1)})
        indices[at++] = index;
    }
  return indices;
}

}  // namespace

ScreenPainter::ScreenPainter() : program_("screen", kVertex, kFragment) {
  uScreen_ = program_.Uniform("uScreen");
  uGrid_ = program_.Uniform("uGrid");
  uColor_ = program_.Uniform("uColor");

  std::array<float, kLines * kLines * 2> lines{};
  for (int j = 0; j < kLines; ++j)
    for (int i = 0; i < kLines; ++i) {
      lines[(j * kLines + i) * 2] = static_cast<float>(i);
      lines[(j * kLines + i) * 2 + 1] = static_cast<float>(j);
    }
  const auto indices = GridIndices();
  glGenVertexArrays(1, &array_);
  glGenBuffers(1, &vertices_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(lines), lines.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);

  // Plain rectangles sample this, so one program draws both kinds.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

ScreenPainter::~ScreenPainter() {
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &array_);
}

void ScreenPainter::Begin(glm::ivec2 screen) {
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
  glBindVertexArray(array_);
}

void ScreenPainter::Fill(glm::vec2 min, glm::vec2 size, const glm::vec4& color) {
  Texture(min, size, white_, glm::vec2(0.0f), glm::vec2(1.0f), color);
}

void ScreenPainter::Texture(glm::vec2 min, glm::vec2 size, GLuint texture, glm::vec2 uvMin,
                            glm::vec2 uvMax, const glm::vec4& color) {
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const glm::vec2 max = min + size;
  // Only the first two lines of each column are read by the bottom-left cell.
  const float grid[16] = {min.x,   max.x,   max.x,   max.x,   min.y,   max.y,   max.y,   max.y,
                          uvMin.x, uvMax.x, uvMax.x, uvMax.x, uvMin.y, uvMax.y, uvMax.y, uvMax.y};
  Draw(grid, texture, color, kQuadIndices);
}

void ScreenPainter::Sliced(const NineSlice& slice, GLuint texture, const glm::vec4& color) {
  if (slice.x[3] <= slice.x[0] || slice.y[3] <= slice.y[0]) return;
  float grid[16];
  for (int k = 0; k < kLines; ++k) {
    grid[k] = slice.x[k];
    grid[kLines + k] = slice.y[k];
    grid[2 * kLines + k] = slice.u[k];
    grid[3 * kLines + k] = slice.v[k];
  }
  Draw(grid, texture, color, kGridIndices);
}

void ScreenPainter::Draw(const float grid[16], GLuint texture, const glm::vec4& color,
                         GLsizei indices) {
  if (color.w <= 0.0f) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniformMatrix4fv(uGrid_, 1, GL_FALSE, grid);
  glUniform4f(uColor_, color.x, color.y, color.z, color.w);
  GlDrawCalls::Elements(GL_TRIANGLES, indices, GL_UNSIGNED_BYTE, nullptr);
}

}  // namespace engine
