#pragma once
// A perspective camera. The enabled camera tagged "MainCamera" with the highest depth is the
// main one; rays through its viewport point (0.5, 0.5) are the cross-hair.

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/ViewFrustum.h"

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  // Widest the view may be across, degrees (0: no limit). On a screen wider than fieldOfView
  // allows, the view narrows from top and bottom instead of stretching at the sides.
  float maxHorizontalFieldOfView = 0.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 500.0f;
  float depth = 0.0f;  // the higher draws last and wins "main"
  glm::vec4 backgroundColor{0.35f, 0.55f, 0.75f, 1.0f};

  // The current main camera, or nullptr.
  static Camera* main();
  // The camera that is drawn: the enabled one with the highest depth.
  static Camera* active();

  float aspect() const;  // of the screen the input system reports
  // The vertical field of view drawn at this aspect, degrees.
  float verticalFieldOfView() const;
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  // Viewport (0..1, origin bottom-left) to a world ray from the near plane.
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  Ray ScreenPointToRay(const glm::vec2& screenPixels) const;
  // World point to screen pixels (x, y) and distance in front of the camera (z; negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // False only when the sphere lies wholly outside what this camera draws, as the view stood
  // when first asked this frame: every monster asks, some before the camera's boom has moved,
  // so a caller leaves room for a frame's move in the radius.
  bool MaySee(const glm::vec3& centre, float radius) const;

 protected:
  // Each switch is a "camera" trace event: a scripted run's only way to see which view is up.
  void OnEnable() override;
  void OnDisable() override;

 private:
  // 1 / tan of half the vertical field of view drawn at an aspect.
  float FocalLength(float aspect) const;

  // The last focal length worked out and the fields of view and aspect it was worked out for:
  // name labels project every frame through the same lens, and its tangents were most of it.
  struct Lens {
    float fieldOfView = 0.0f, maxAcross = 0.0f, aspect = 0.0f;
  };
  mutable Lens lens_;
  mutable float focalLength_ = 0.0f;
  mutable bool lensKnown_ = false;

  void MakeFrustum(long long frame) const;  // the view's frustum as it stands now
  // The view's frustum and the frame it was made on.
  mutable std::optional<ViewFrustum> frustum_;
  mutable long long frustumFrame_ = -1;
};

}  // namespace engine
