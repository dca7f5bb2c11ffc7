/*
 * Shows the movement ring only while a finger is down, placing it before the base joystick handles
 * the press and shifting it before the base handles each input. The first press also moves the
 * stored tutorial value from 0 to 1 at once, then to 2 after a delay.
 */
#include "player/DynamicJoystick.h"

#include <cmath>

#include "match/DataManager.h"
#include "platform/core/SceneObject.h"
#include "player/TutorialManager.h"

void DynamicJoystick::MoveThreshold(float value) {
  moveThreshold = std::abs(value);
}

void DynamicJoystick::Start() {
  // A negative value written straight into the field bypasses the setter, so the sign is dropped
  // here too.
  moveThreshold = std::abs(moveThreshold);
  Joystick::Start();
  ShowRing(false);
}

void DynamicJoystick::OnPointerDown(engine::PointerEventData& eventData) {
  ExcureTutorialStep_1();
  // Centred under the finger, so the input starts at zero and grows as the finger moves away.
  if (engine::RectTransform* ring = background.get())
    ring->anchoredPosition = ScreenPointToAnchoredPosition(eventData.position);
  ShowRing(true);
  Joystick::OnPointerDown(eventData);
}

void DynamicJoystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius,
                                  engine::Camera* cam) {
  // The ring closes in on the finger until it is moveThreshold radii away again.
  engine::RectTransform* ring = background.get();
  // With moveThreshold 1 and magnitude 1.5, the ring shifts half a radius along the drag, which
  // leaves the finger one radius from its centre.
  if (ring && magnitude > moveThreshold)
    ring->anchoredPosition += radius * normalised * (magnitude - moveThreshold);
  Joystick::HandleInput(magnitude, normalised, radius, cam);
}

void DynamicJoystick::OnPointerUp(engine::PointerEventData& eventData) {
  ShowRing(false);
  Joystick::OnPointerUp(eventData);
}

void DynamicJoystick::ExcureTutorialStep_1() {
  if (DataManager::GET_FRISTPLAY() != 0) return;
  // Stored before the wait, so another press during the delay cannot start a second coroutine.
  DataManager::SET_FRISTPLAY(1);
  if (TutorialManager* tutorial = TutorialManager::OfScene()) tutorial->DeactiveStep(kJoystickStep);
  StartCoroutine(ActiveNextStep());
}

engine::Routine DynamicJoystick::ActiveNextStep() {
  co_await engine::WaitForSeconds{kNextStepDelay};
  // The drag area reacts only to 2, so touching it during the wait does not end the tutorial.
  DataManager::SET_FRISTPLAY(2);
  if (TutorialManager* tutorial = TutorialManager::OfScene()) tutorial->ActiveStep(kDragStep);
}

void DynamicJoystick::ShowRing(bool shown) {
  if (engine::RectTransform* ring = background.get()) ring->gameObject().SetActive(shown);
}
