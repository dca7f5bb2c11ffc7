#pragma once
// Where the scene is drawn when it is drawn below the screen's resolution: a colour texture with
// its depth (multisampled first when the window is, then resolved), stretched over the screen
// afterwards with filtering, so the widgets drawn over it keep the screen's sharpness.

#include <string>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/UnitQuad.h"

namespace engine {

class SceneTarget {
 public:
  SceneTarget();
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Draws go into a target of this size (made again when the size or samples change) until
  // Present. False when the context cannot make it; error() says why and the caller draws
  // straight to the screen instead.
  bool Begin(glm::ivec2 size, int multisamples);
  // Resolves what was drawn and stretches it over the whole of the window's framebuffer. Above
  // top (normalised y, 1 the top) the scene holds only its background: those rows are cleared
  // to it instead, a clear being far cheaper than filtering.
  void Present(glm::ivec2 screen, float top = 1.0f, glm::vec3 background = glm::vec3(0.0f));
  const std::string& error() const { return error_; }

 private:
  bool Make(glm::ivec2 size, int multisamples);
  // The screen's rows from the bottom that the stretch must cover to show all below top.
  int StretchedRows(glm::ivec2 screen, float top) const;
  void Free();

  GlProgram program_;
  UnitQuad quad_;
  GLuint texture_ = 0, framebuffer_ = 0, depth_ = 0;
  // Only when multisampled: the framebuffer drawn into, resolved into the texture's.
  GLuint samplesFramebuffer_ = 0, samplesColour_ = 0, samplesDepth_ = 0;
  glm::ivec2 size_{0};
  int multisamples_ = 0;
  bool ready_ = false;
  std::string error_;
};

}  // namespace engine
