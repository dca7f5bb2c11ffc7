#include "platform/render/gl/SceneTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
  vUv = aCorner;
  gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

bool Complete(const char* what, std::string& error) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  error = std::string(what) + " framebuffer incomplete (status " + std::to_string(status) + ")";
  return false;
}

GLuint Renderbuffer(GLenum format, glm::ivec2 size, int multisamples) {
  GLuint id = 0;
  glGenRenderbuffers(1, &id);
  glBindRenderbuffer(GL_RENDERBUFFER, id);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisamples, format, size.x, size.y);
  return id;
}

}  // namespace

SceneTarget::SceneTarget() : program_("scene stretch", kVertex, kFragment) {}

SceneTarget::~SceneTarget() {
  Free();
}

bool SceneTarget::Begin(glm::ivec2 size, int multisamples) {
  if (size != size_ || multisamples != multisamples_) ready_ = Make(size, multisamples);
  if (!ready_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, samplesFramebuffer_ ? samplesFramebuffer_ : framebuffer_);
  return true;
}

int SceneTarget::StretchedRows(glm::ivec2 screen, float top) const {
  if (top >= 1.0f) return screen.y;
  if (top <= -1.0f) return 0;
  // Filtering reads one scene row beyond a screen row's own, and a row more for rounding.
  const int texel = (screen.y + size_.y - 1) / size_.y;
  const int rows = static_cast<int>(std::ceil((top + 1.0f) * 0.5f * static_cast<float>(screen.y)));
  return std::min(rows + texel + 1, screen.y);
}

void SceneTarget::Present(glm::ivec2 screen, float top, glm::vec3 background) {
  if (samplesFramebuffer_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samplesFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const int rows = StretchedRows(screen, top);
  if (rows < screen.y) {
    glClearColor(background.x, background.y, background.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (rows == 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, screen.x, rows);
  }
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  quad_.Bind();
  GlDrawCalls::Arrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

bool SceneTarget::Make(glm::ivec2 size, int multisamples) {
  Free();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  bool ok = true;
  if (multisamples > 1) {
    ok = Complete("scene resolve", error_);
    samplesColour_ = Renderbuffer(GL_RGBA8, size, multisamples);
    samplesDepth_ = Renderbuffer(GL_DEPTH_COMPONENT24, size, multisamples);
    glGenFramebuffers(1, &samplesFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, samplesFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              samplesColour_);
  } else {
    depth_ = Renderbuffer(GL_DEPTH_COMPONENT24, size, 0);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            samplesDepth_ ? samplesDepth_ : depth_);
  ok = ok && Complete("scene", error_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) Free();
  // Kept on failure too, so a size the context refuses is not tried again every frame.
  size_ = size;
  multisamples_ = multisamples;
  return ok;
}

void SceneTarget::Free() {
  glDeleteFramebuffers(1, &samplesFramebuffer_);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &samplesColour_);
  glDeleteRenderbuffers(1, &samplesDepth_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &texture_);
  samplesFramebuffer_ = framebuffer_ = samplesColour_ = samplesDepth_ = depth_ = texture_ = 0;
}

}  // namespace engine
