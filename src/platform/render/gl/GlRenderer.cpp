/*
 * Runs a frame in two passes: the scene, through an intermediate target when scaled down, then the
 * widgets straight at screen size. Draw resets the shared draw counter first and reads it last, so
 * the figure covers both passes. ReadPixels copies the bound framebuffer back as an RGB picture.
 */
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/Camera.h"
#include "platform/render/gl/GlDrawCalls.h"

namespace engine {

GlRenderer::GlRenderer()
    : painter_(atlas_), text_(atlas_), sprites_(atlas_), ui_(painter_, text_, sprites_) {
  glGetIntegerv(GL_SAMPLES, &windowSamples_);
}

void GlRenderer::SetSceneScale(float scale) {
  // NaN fails every comparison and would pass through clamp unchanged, so it is caught first.
  sceneScale_ = std::isnan(scale) ? 1.0f : std::clamp(scale, kMinSceneScale, 1.0f);
}

glm::ivec2 GlRenderer::SceneSize(glm::ivec2 screen) const {
  if (sceneScale_ >= 1.0f) return screen;
  // 1280 × 720 at 0.25 gives 320 × 180; a side that rounds to 0 is held at 1.
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * sceneScale_)), glm::ivec2(1));
}

GlRenderer::FrameStats GlRenderer::Draw(glm::ivec2 screen) {
  FrameStats stats;
  GlDrawCalls::Reset();
  screen = glm::max(screen, glm::ivec2(1));
  if (const Camera* camera = Camera::active()) {
    const glm::ivec2 sceneSize = SceneSize(screen);
    // When Begin fails, the scene is drawn at the full screen size instead and Present is skipped.
    const bool scaled = sceneSize != screen && target_.Begin(sceneSize, windowSamples_);
    stats.scene = scene_.Draw(*camera, scaled ? sceneSize : screen);
    if (scaled) target_.Present(screen, stats.scene.top, glm::vec3(camera->backgroundColor));
    stats.camera = true;
  } else {
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(kNoCameraColor.x, kNoCameraColor.y, kNoCameraColor.z, 1.0f);
    // glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  stats.widgets = ui_.Draw(screen);
  stats.draws = GlDrawCalls::count();
  return stats;
}

void GlRenderer::EndFrame() {
  text_.EndFrame();
  sprites_.EndFrame();
}

PngImage GlRenderer::ReadPixels(glm::ivec2 screen) const {
  const size_t rowBytes = static_cast<size_t>(screen.x) * 4;
  std::vector<std::uint8_t> rgba(rowBytes * screen.y);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  PngImage image;
  image.width = screen.x;
  image.height = screen.y;
  image.channels = 3;
  image.pixels.resize(static_cast<size_t>(screen.x) * screen.y * 3);
  // GL's rows start at the bottom; the picture's at the top. Alpha is not a picture's.
  for (int y = 0; y < screen.y; ++y) {
    // For a height of 720, picture row 0 takes GL row 719.
    const std::uint8_t* in = &rgba[rowBytes * (screen.y - 1 - y)];
    std::uint8_t* out = &image.pixels[static_cast<size_t>(screen.x) * 3 * y];
    for (int x = 0; x < screen.x; ++x) std::memcpy(out + x * 3, in + x * 4, 3);
  }
  return image;
}

}  // namespace engine
