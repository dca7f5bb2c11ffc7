/*
 * Queues raw events and turns them into one steady state per frame. The feeding calls only append
 * to events_; OnFrameStart clears what lasted a single frame, replays the queue in order through
 * Apply and ApplyTouch, and then moves the smoothed axes. Readers therefore see the same answers
 * from one OnFrameStart to the next, whatever is fed in between.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace engine {

Input& Input::Current() {
  Engine* e = Engine::Current();
  Input* input = e ? e->GetSystem<Input>() : nullptr;
  if (!input) throw std::logic_error("the running engine has no Input system");
  return *input;
}

void Input::OnFrameStart(float deltaTime) {
  down_.fill(false);
  up_.fill(false);
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  focusLost_ = false;
  // Touches that ended last frame are gone; the rest stand still until an event moves them.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  // The queue is taken out whole; a moved-from vector has no promised content, so clear() makes
  // sure that no event is applied twice.
  auto events = std::move(events_);
  events_.clear();
  for (const Event& e : events) Apply(e);

  // Has to follow the replay, so that a key pressed for this frame already moves the axis in it.
  horizontal_ = Smooth(horizontal_, GetAxisRaw("Horizontal"), deltaTime);
  vertical_ = Smooth(vertical_, GetAxisRaw("Vertical"), deltaTime);
}

void Input::Apply(const Event& event) {
  if (auto* k = std::get_if<KeyEvent>(&event)) {
    size_t i = Index(k->key);
    // Only a change of state sets a flag, so a repeated press of a held key is no second "down". A
    // press and release within one frame set both flags and leave held_ false.
    if (k->down && !held_[i]) down_[i] = true;
    if (!k->down && held_[i]) up_[i] = true;
    held_[i] = k->down;
  } else if (auto* m = std::get_if<MouseMove>(&event)) {
    mouse_ = m->position;
  } else if (auto* b = std::get_if<MouseButton>(&event)) {
    if (b->button < 0 || b->button >= kMouseButtons) return;
    if (b->down && !mouseHeld_[b->button]) mouseDown_[b->button] = true;
    if (!b->down && mouseHeld_[b->button]) mouseUp_[b->button] = true;
    mouseHeld_[b->button] = b->down;
  } else if (auto* t = std::get_if<TouchEvent>(&event)) {
    ApplyTouch(*t);
  } else if (std::holds_alternative<FocusLost>(event)) {
    focusLost_ = true;
  }
}

void Input::ApplyTouch(const TouchEvent& event) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [&](const Touch& t) { return t.fingerId == event.id; });
  if (event.phase == TouchPhase::Began) {
    if (it != touches_.end()) return;  // already down; a repeated down is ignored
    touches_.push_back(Touch{event.id, event.position, glm::vec2(0.0f), TouchPhase::Began});
    return;
  }
  if (it == touches_.end()) return;  // a move or lift of a finger that never went down
  // Adds up over the frame and must precede the new position: a resting touch moved from x 10 to
  // 14 and then 20 reports a delta of 4 + 6 = 10.
  it->deltaPosition += event.position - it->position;
  it->position = event.position;
  // A touch that began this frame keeps Began until the frame is over, unless it ends.
  if (event.phase == TouchPhase::Ended || it->phase != TouchPhase::Began) it->phase = event.phase;
}

float Input::RawAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive,
                     KeyCode positiveAlt) const {
  // Two keys for the same side count once, and opposite sides cancel out to 0.
  float v = 0.0f;
  if (GetKey(negative) || GetKey(negativeAlt)) v -= 1.0f;
  if (GetKey(positive) || GetKey(positiveAlt)) v += 1.0f;
  return v;
}

float Input::GetAxisRaw(std::string_view name) const {
  if (name == "Horizontal") return RawAxis(KeyCode::A, KeyCode::Left, KeyCode::D, KeyCode::Right);
  if (name == "Vertical") return RawAxis(KeyCode::S, KeyCode::Down, KeyCode::W, KeyCode::Up);
  return 0.0f;
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  return 0.0f;
}

float Input::Smooth(float current, float target, float deltaTime) {
  // Reversing snaps through zero first, as players expect from a keyboard.
  if (target != 0.0f && current * target < 0.0f) current = 0.0f;
  const float rate = target == 0.0f ? kAxisGravity : kAxisSensitivity;
  const float step = rate * deltaTime;
  if (current < target) return std::min(current + step, target);
  return std::max(current - step, target);
}

}  // namespace engine
