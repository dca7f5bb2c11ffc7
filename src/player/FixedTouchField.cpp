#include "player/FixedTouchField.h"

#include "match/DataManager.h"
#include "match/UIManager.h"
#include "platform/input/Input.h"
#include "player/TutorialManager.h"

void FixedTouchField::OnPointerDown(engine::PointerEventData& eventData) {
  Pressed = true;
  PointerId = eventData.pointerId;
  PointerOld = eventData.position;
  ExcureTutorialStep_2();
}

void FixedTouchField::OnPointerUp(engine::PointerEventData&) {
  Pressed = false;
}

void FixedTouchField::Update() {
  if (!Pressed) {
    TouchDist = glm::vec2(0.0f);
    return;
  }
  const glm::vec2 p = PointerPosition();
  TouchDist = p - PointerOld;
  PointerOld = p;
}

glm::vec2 FixedTouchField::PointerPosition() const {
  const engine::Input& input = engine::Input::Current();
  // The touch is found by its identifier, not used as an index into this frame's list: once the
  // joystick's finger lifts, the list shrinks and an index would land on the wrong finger or
  // past the end. A mouse (negative) reads the mouse.
  for (const engine::Touch& touch : input.touches())
    if (touch.fingerId == PointerId) return touch.position;
  return input.mousePosition();
}

void FixedTouchField::ExcureTutorialStep_2() {
  if (DataManager::GET_FRISTPLAY() != 2) return;
  // Only while the hint holds the flow back: a battle started at 2 (the app closed with the hint
  // up) already runs its flow, and a second start would reopen the shop in the middle of a wave.
  TutorialManager* tutorial = TutorialManager::OfScene();
  if (!tutorial || !tutorial->Showing(kDragStep)) return;
  DataManager::SET_FRISTPLAY(3);
  tutorial->DeactiveStep(kDragStep);
  if (UIManager::ins) StartCoroutine(UIManager::ins->StartFlowGame());
}
