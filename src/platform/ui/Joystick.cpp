/*
 * Turns a pointer's place over the ring into an input vector and moves the handle to match. A
 * press and a drag take the same path: OnDrag stores the raw offset in input_, HandleInput edits
 * it there, and PlaceHandle shows what is left. Release zeroes input_ and places the handle again.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

namespace engine {

void Joystick::Start() {
  handleRange = std::abs(handleRange);
  deadZone = std::abs(deadZone);
  if (RectTransform* ring = background.get()) ring->pivot = glm::vec2(0.5f);
  if (RectTransform* knob = handle.get()) {
    knob->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    knob->pivot = glm::vec2(0.5f);
    knob->anchoredPosition = glm::vec2(0.0f);
  }
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
  OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
  const RectTransform* ring = background.get();
  if (!ring) return;
  const Rect r = ring->screenRect();
  const glm::vec2 halfPixels = r.size * 0.5f;
  if (halfPixels.x <= 0.0f || halfPixels.y <= 0.0f) return;  // a ring of no size has no unit
  // With the centre at (300, 300) and a ring 200 pixels across, a pointer at (450, 300) gives
  // (1.5, 0), which HandleInput cuts to (1, 0).
  input_ = (eventData.position - r.center()) / halfPixels;
  const float magnitude = glm::length(input_);
  const glm::vec2 normalised = magnitude > 0.0f ? input_ / magnitude : glm::vec2(0.0f);
  // Screen-overlay canvases have no camera.
  HandleInput(magnitude, normalised, ring->size() * 0.5f, nullptr);
  // Must follow HandleInput, which may still change input_.
  PlaceHandle();
}

void Joystick::HandleInput(float magnitude, glm::vec2 normalised, glm::vec2, Camera*) {
  // Input past the dead zone is not rescaled: 0.3 with a dead zone of 0.2 stays 0.3.
  if (magnitude <= deadZone) {
    input_ = glm::vec2(0.0f);
    return;
  }
  if (magnitude > 1.0f) input_ = normalised;
}

void Joystick::OnPointerUp(PointerEventData&) {
  input_ = glm::vec2(0.0f);
  PlaceHandle();
}

glm::vec2 Joystick::ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const {
  const RectTransform* ring = background.get();
  return ring ? ring->ScreenPointToAnchoredPosition(screenPosition) : glm::vec2(0.0f);
}

void Joystick::PlaceHandle() {
  RectTransform* knob = handle.get();
  const RectTransform* ring = background.get();
  if (!knob || !ring) return;
  knob->anchoredPosition = input_ * (ring->size() * 0.5f) * handleRange;
}

}  // namespace engine
