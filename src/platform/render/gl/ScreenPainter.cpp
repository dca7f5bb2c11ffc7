#include "platform/render/gl/ScreenPainter.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec2 uScreen;
uniform vec4 uRect;  // min, size in pixels
uniform vec4 uUv;    // min, max
out vec2 vUv;
void main() {
  vec2 pixel = uRect.xy + aCorner * uRect.zw;
  vUv = mix(uUv.xy, uUv.zw, aCorner);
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

}  // namespace

ScreenPainter::ScreenPainter() : program_("screen", kVertex, kFragment) {
  uScreen_ = program_.Uniform("uScreen");
  uRect_ = program_.Uniform("uRect");
  uUv_ = program_.Uniform("uUv");
  uColor_ = program_.Uniform("uColor");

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
  quad_.Bind();
}

void ScreenPainter::Fill(glm::vec2 min, glm::vec2 size, const glm::vec4& color) {
  Texture(min, size, white_, glm::vec2(0.0f), glm::vec2(1.0f), color);
}

void ScreenPainter::Texture(glm::vec2 min, glm::vec2 size, GLuint texture, glm::vec2 uvMin,
                            glm::vec2 uvMax, const glm::vec4& color) {
  if (color.w <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform4f(uRect_, min.x, min.y, size.x, size.y);
  glUniform4f(uUv_, uvMin.x, uvMin.y, uvMax.x, uvMax.y);
  glUniform4f(uColor_, color.x, color.y, color.z, color.w);
  UnitQuad::Draw();
}

}  // namespace engine
