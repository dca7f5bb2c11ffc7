#pragma once
// How high on the screen a view's drawn boxes reach: the highest normalised y (1 the top, -1 the
// bottom) of any of them, each clipped first to what lies in front of the camera and between the
// screen's left and right edges, so a wall running past the camera counts only with its part in
// view. Above it is only background, and the stretch of a reduced scene can leave those rows to
// a clear: a software rasteriser filters every pixel it stretches.

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace engine {

class ScreenTop {
 public:
  explicit ScreenTop(const glm::mat4& viewProjection) : viewProjection_(viewProjection) {}

  // A box in world space.
  void Add(const Bounds& world);
  // Anything at all, or what cannot be bounded: the top.
  void AddAll() { top_ = 1.0f; }
  // Normalised y: -1 when nothing in front of the camera was added, at most 1.
  float top() const { return top_; }

 private:
  glm::mat4 viewProjection_;
  float top_ = -1.0f;
};

}  // namespace engine
