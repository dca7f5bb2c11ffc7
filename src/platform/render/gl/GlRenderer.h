#pragma once
// Draws one frame of the running engine: the scene from the active camera (the enabled camera
// with the highest depth, so a death camera takes over by its depth), then the widgets.
// Needs a current OpenGL ES 3 context for its whole life.

#include <glm/glm.hpp>

#include "platform/render/gl/PngImage.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/SceneTarget.h"
#include "platform/render/gl/ScreenPainter.h"
#include "platform/render/gl/SpriteTextures.h"
#include "platform/render/gl/TextTextures.h"
#include "platform/render/gl/UiAtlas.h"
#include "platform/render/gl/UiRenderer.h"

namespace engine {

class GlRenderer {
 public:
  // Drawn when no camera is enabled: the widgets still show over it.
  static constexpr glm::vec4 kNoCameraColor{0.08f, 0.08f, 0.1f, 1.0f};

  struct FrameStats {
    SceneRenderer::Stats scene;
    int widgets = 0;
    int draws = 0;  // every draw call of the frame, scene and widgets
    bool camera = false;
  };

  // Throws std::runtime_error when a shader does not build. Text needs SDL2_ttf's font; without
  // it the rest draws and textError() says why.
  GlRenderer();

  // Below this the figures lose their faces and the cross-hair's target its edges.
  static constexpr float kMinSceneScale = 0.25f;

  FrameStats Draw(glm::ivec2 screen);
  // The scene's resolution as a share of the screen's on each axis (kMinSceneScale..1); the
  // widgets are always drawn at the screen's.
  void SetSceneScale(float scale);
  float sceneScale() const { return sceneScale_; }
  // The scene's resolution on a screen of this size.
  glm::ivec2 SceneSize(glm::ivec2 screen) const;
  const std::string& sceneTargetError() const { return target_.error(); }
  // Frees the caches' textures that were not drawn for a while.
  void EndFrame();
  // The frame drawn so far (the back buffer before the swap), top row first, RGB.
  PngImage ReadPixels(glm::ivec2 screen) const;

  ScreenPainter& painter() { return painter_; }
  TextTextures& text() { return text_; }
  const std::string& textError() const { return text_.error(); }
  // Why the sun casts no shadow map here (blob shadows stand in); empty when it does.
  const std::string& shadowMapError() const { return scene_.shadowMapError(); }

 private:
  SceneRenderer scene_;
  SceneTarget target_;
  GLint windowSamples_ = 0;
  float sceneScale_ = 1.0f;
  UiAtlas atlas_;  // before its users, so it outlives them
  ScreenPainter painter_;
  TextTextures text_;
  SpriteTextures sprites_;
  UiRenderer ui_;
};

}  // namespace engine
