#include "platform/render/gl/SdlInputFeed.h"

#include <array>
#include <utility>

#include "platform/input/Input.h"

namespace engine {

namespace {

constexpr std::array<std::pair<SDL_Scancode, KeyCode>, 25> kOtherKeys = {{
    {SDL_SCANCODE_0, KeyCode::Alpha0},
    {SDL_SCANCODE_LEFT, KeyCode::Left},
    {SDL_SCANCODE_RIGHT, KeyCode::Right},
    {SDL_SCANCODE_UP, KeyCode::Up},
    {SDL_SCANCODE_DOWN, KeyCode::Down},
    {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},
    {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
    {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_F1, KeyCode::F1},
    {SDL_SCANCODE_F2, KeyCode::F2},
    {SDL_SCANCODE_F3, KeyCode::F3},
    {SDL_SCANCODE_F4, KeyCode::F4},
    {SDL_SCANCODE_F5, KeyCode::F5},
    {SDL_SCANCODE_F6, KeyCode::F6},
    {SDL_SCANCODE_F7, KeyCode::F7},
    {SDL_SCANCODE_F8, KeyCode::F8},
    {SDL_SCANCODE_F9, KeyCode::F9},
    {SDL_SCANCODE_F10, KeyCode::F10},
    {SDL_SCANCODE_F11, KeyCode::F11},
    {SDL_SCANCODE_F12, KeyCode::F12},
}};

// Left, right, middle: the order mouse button numbers have in the game's input.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

std::optional<KeyCode> SdlInputFeed::KeyFor(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  // SDL orders the digit row 1…9, 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  for (const auto& [sdl, key] : kOtherKeys)
    if (sdl == scancode) return key;
  return std::nullopt;
}

glm::vec2 SdlInputFeed::WindowToScreen(glm::vec2 point, glm::ivec2 windowSize,
                                       glm::ivec2 drawableSize) {
  const glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
  // The middle of the pixel under the pointer, counted from the bottom.
  return {(point.x + 0.5f) * scale.x,
          static_cast<float>(drawableSize.y) - (point.y + 0.5f) * scale.y};
}

bool SdlInputFeed::Feed(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Key(event.key);
    case SDL_MOUSEMOTION:
      // Touches arrive as touches; SDL's mouse copies of them would press twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input_.MoveMouse(WindowToScreen({event.motion.x, event.motion.y}, windowSize, drawableSize));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      return Button(event.button,
                    WindowToScreen({event.button.x, event.button.y}, windowSize, drawableSize));
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return Finger(event.tfinger, drawableSize);
    default:
      return false;
  }
}

void SdlInputFeed::ReleaseAll() {
  for (KeyCode key : heldKeys_) input_.ReleaseKey(key);
  for (int button : heldButtons_) input_.SetMouseButton(button, false);
  heldKeys_.clear();
  heldButtons_.clear();
}

bool SdlInputFeed::Key(const SDL_KeyboardEvent& event) {
  const std::optional<KeyCode> key = KeyFor(event.keysym.scancode);
  if (!key) return false;
  // Held keys repeat; the game only wants the press and the release.
  if (event.repeat) return true;
  if (event.type == SDL_KEYDOWN) {
    heldKeys_.insert(*key);
    input_.PressKey(*key);
  } else {
    heldKeys_.erase(*key);
    input_.ReleaseKey(*key);
  }
  return true;
}

bool SdlInputFeed::Button(const SDL_MouseButtonEvent& event, glm::vec2 at) {
  const int button = ButtonIndex(event.button);
  if (button < 0) return false;
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  if (down)
    heldButtons_.insert(button);
  else
    heldButtons_.erase(button);
  input_.MoveMouse(at);
  input_.SetMouseButton(button, down);
  return true;
}

bool SdlInputFeed::Finger(const SDL_TouchFingerEvent& event, glm::ivec2 drawableSize) {
  const glm::vec2 at{event.x * static_cast<float>(drawableSize.x),
                     (1.0f - event.y) * static_cast<float>(drawableSize.y)};
  const int index = FingerIndex(event.fingerId, event.type == SDL_FINGERDOWN);
  if (index < 0) return false;  // a finger that went down before the window was there
  if (event.type == SDL_FINGERDOWN) {
    input_.TouchDown(index, at);
  } else if (event.type == SDL_FINGERMOTION) {
    input_.TouchMove(index, at);
  } else {
    input_.TouchUp(index, at);
    fingers_[static_cast<size_t>(index)].reset();
  }
  return true;
}

int SdlInputFeed::FingerIndex(SDL_FingerID finger, bool claim) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == finger) return static_cast<int>(i);
  if (!claim) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i]) continue;
    fingers_[i] = finger;
    return static_cast<int>(i);
  }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size() - 1);
}

}  // namespace engine
