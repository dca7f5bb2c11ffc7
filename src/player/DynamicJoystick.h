#pragma once
// The movement joystick: its ring appears wherever the finger first touches the joystick's area,
// follows the finger once it is dragged too far and vanishes on release. The first touch also
// dismisses the tutorial's joystick hint and brings up the drag hint a little later.

#include "platform/core/Routine.h"
#include "platform/ui/Joystick.h"

class DynamicJoystick : public engine::Joystick {
 public:
  // Seconds between dismissing the joystick hint and showing the drag hint: time to try the
  // joystick before the next thing to learn appears.
  static constexpr float kNextStepDelay = 3.0f;
  static constexpr int kJoystickStep = 0;  // the tutorial step whose hint points here
  static constexpr int kDragStep = 1;      // the step shown after it

  // Ring radii the finger may be from the ring's centre before the ring follows it. [Limit: >= 0;
  // a negative value acts as its absolute value]
  float moveThreshold = 1.0f;

  float MoveThreshold() const { return moveThreshold; }
  void MoveThreshold(float value);

  // Waits, then marks the drag hint as shown and shows it.
  engine::Routine ActiveNextStep();

 protected:
  void Start() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius,
                   engine::Camera* cam) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 private:
  void ExcureTutorialStep_1();
  void ShowRing(bool shown);
};
