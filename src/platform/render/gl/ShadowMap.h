#pragma once
// The sun's shadow map: a depth texture that the casters are drawn into from the light, read
// back with hardware comparison and filtering, so shadow edges come out soft.

#include <string>

#include <GLES3/gl3.h>

namespace engine {

class ShadowMap {
 public:
  // Texels a side: about ten to a world unit over the arena as the sun sees it, which the
  // filtered lookup softens into an edge a hand wide; twice as many cost a software rasteriser
  // a fifth of its frame.
  static constexpr int kSize = 512;

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // False when the context could not make a depth texture to draw into; error() says why.
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }
  // Draws into the map from here until End, which goes back to the framebuffer drawn before.
  void Begin();
  void End();
  GLuint texture() const { return texture_; }

 private:
  GLuint texture_ = 0, framebuffer_ = 0;
  GLint drawnBefore_ = 0;
  bool ready_ = false;
  std::string error_;
};

}  // namespace engine
