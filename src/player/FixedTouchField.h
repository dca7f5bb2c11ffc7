#pragma once
// The camera drag area: reports every frame how many screen pixels the finger holding it moved
// since the previous frame. Touching it while the tutorial's drag hint shows ends the tutorial
// and starts the wave flow.

#include <glm/glm.hpp>

#include "platform/ui/PointerEventData.h"
#include "player/TouchDragArea.h"

class FixedTouchField : public TouchDragArea,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  static constexpr int kDragStep = 1;  // the tutorial step whose hint points here

  glm::vec2 PointerOld{0.0f};  // screen pixels, at the previous frame
  int PointerId = 0;           // of the press: the touch's identifier, negative for the mouse
  bool Pressed = false;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;

 private:
  void ExcureTutorialStep_2();
  // The pointer's screen position now: the touch whose identifier is PointerId, or else the mouse.
  glm::vec2 PointerPosition() const;
};
