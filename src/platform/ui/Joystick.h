#pragma once
// An on-screen joystick: a ring (background) with a handle. The input vector is the pointer's
// offset from the ring's centre in ring radii (half its size per axis), cut to length 1 when
// longer and zero inside the dead zone and on release. Each step is virtual so that a joystick
// with a moving ring can extend it.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Camera;

class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
 public:
  // The ring, a child of the joystick's own area; its radius is the unit of the input.
  Ref<RectTransform> background;
  // Moved within the ring to show the input.
  Ref<RectTransform> handle;
  // How far the handle travels, in ring radii, at full input. [Limit: >= 0]
  float handleRange = 1.0f;
  // Input lengths at or below this, in ring radii, read as zero. [Limit: >= 0]
  float deadZone = 0.0f;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  glm::vec2 Direction() const { return input_; }

 protected:
  // Takes the absolute value of the settings and centres the handle in the ring.
  void Start() override;
  // Starts the input at once: calls OnDrag with the same event.
  void OnPointerDown(PointerEventData& eventData) override;
  // Computes the raw input from the ring and hands it to HandleInput, then places the handle.
  void OnDrag(PointerEventData& eventData) override;
  // magnitude: the raw input's length; normalised: its direction (length 1); radius: the ring's
  // half size in canvas units; cam: the canvas's camera (nullptr for a screen overlay).
  virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, Camera* cam);
  // The input back to zero and the handle back to the centre.
  void OnPointerUp(PointerEventData& eventData) override;
  // A screen point as a position inside the joystick's area, in the coordinates of the ring's
  // anchoredPosition (the ring's pivot lands on the point when given this position).
  glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const;

  glm::vec2 input_{0.0f};

 private:
  void PlaceHandle();
};

}  // namespace engine
