#pragma once
// Turns SDL's events into Input's: keys by their position on the keyboard (W A S D stay put on
// every layout), the mouse as the mouse (a negative pointer id for the event system), touches
// with the finger's index as id, all in drawable pixels with the origin at the bottom left.

#include <optional>
#include <set>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

namespace engine {

class Input;

class SdlInputFeed {
 public:
  explicit SdlInputFeed(Input& input) : input_(input) {}

  // Feeds one event; windowSize in points (what SDL's mouse reports), drawableSize in pixels.
  // Returns whether the event was input.
  bool Feed(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  // Releases every key and button held, for when the window loses the keyboard and would never
  // hear them come up.
  void ReleaseAll();

  static std::optional<KeyCode> KeyFor(SDL_Scancode scancode);
  static glm::vec2 WindowToScreen(glm::vec2 point, glm::ivec2 windowSize, glm::ivec2 drawableSize);

 private:
  bool Key(const SDL_KeyboardEvent& event);
  bool Button(const SDL_MouseButtonEvent& event, glm::vec2 at);
  bool Finger(const SDL_TouchFingerEvent& event, glm::ivec2 drawableSize);
  int FingerIndex(SDL_FingerID finger, bool claim);

  Input& input_;
  std::set<KeyCode> heldKeys_;
  std::set<int> heldButtons_;
  // Slot i holds the SDL finger whose index is i; freed slots are reused lowest first.
  std::vector<std::optional<SDL_FingerID>> fingers_;
};

}  // namespace engine
