#pragma once
// Touches, mouse, keys and the smoothed "Horizontal" / "Vertical" axes. The window or the
// script feeds raw events at any time; they take effect together at the start of the next frame,
// so "went down this frame" means the same thing to every reader.

#include <array>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input : public EngineSystem {
 public:
  // Axis rates in units per second: about a third of a second from rest to full and back.
  static constexpr float kAxisSensitivity = 3.0f;
  static constexpr float kAxisGravity = 3.0f;
  static constexpr int kMouseButtons = 3;

  static Input& Current();  // of the running engine

  // ---- feeding ----
  void PressKey(KeyCode key) { events_.push_back(KeyEvent{key, true}); }
  void ReleaseKey(KeyCode key) { events_.push_back(KeyEvent{key, false}); }
  void MoveMouse(glm::vec2 position) { events_.push_back(MouseMove{position}); }
  void SetMouseButton(int button, bool down) { events_.push_back(MouseButton{button, down}); }
  void TouchDown(int id, glm::vec2 p) { events_.push_back(TouchEvent{id, TouchPhase::Began, p}); }
  void TouchMove(int id, glm::vec2 p) { events_.push_back(TouchEvent{id, TouchPhase::Moved, p}); }
  void TouchUp(int id, glm::vec2 p) { events_.push_back(TouchEvent{id, TouchPhase::Ended, p}); }
  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
  // The window lost its focus or the app went to the background.
  void LoseFocus() { events_.push_back(FocusLost{}); }
  // Whether Escape is the game's (it pauses) rather than the window's (it asks to quit).
  void SetGameTakesEscape(bool takes) { gameTakesEscape_ = takes; }
  bool gameTakesEscape() const { return gameTakesEscape_; }

  // ---- reading ----
  bool GetKey(KeyCode key) const { return held_[Index(key)]; }
  bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
  bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
  // "Horizontal" (A/D, Left/Right) or "Vertical" (S/W, Down/Up), in [-1, 1]; 0 for other names.
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  glm::vec2 mousePosition() const { return mouse_; }
  bool GetMouseButton(int button) const { return mouseHeld_.at(button); }
  bool GetMouseButtonDown(int button) const { return mouseDown_.at(button); }
  bool GetMouseButtonUp(int button) const { return mouseUp_.at(button); }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(index); }
  const std::vector<Touch>& touches() const { return touches_; }
  glm::ivec2 screenSize() const { return screenSize_; }
  // The focus was lost since the previous frame.
  bool focusLost() const { return focusLost_; }

  void OnFrameStart(float deltaTime) override;

 private:
  struct KeyEvent {
    KeyCode key;
    bool down;
  };
  struct MouseMove {
    glm::vec2 position;
  };
  struct MouseButton {
    int button;
    bool down;
  };
  struct TouchEvent {
    int id;
    TouchPhase phase;
    glm::vec2 position;
  };
  struct FocusLost {};
  using Event = std::variant<KeyEvent, MouseMove, MouseButton, TouchEvent, FocusLost>;

  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  void Apply(const Event& event);
  void ApplyTouch(const TouchEvent& event);
  float RawAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) const;
  static float Smooth(float current, float target, float deltaTime);

  static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
  std::vector<Event> events_;
  std::array<bool, kKeys> held_{}, down_{}, up_{};
  std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  glm::vec2 mouse_{0.0f};
  std::vector<Touch> touches_;
  float horizontal_ = 0.0f;
  float vertical_ = 0.0f;
  glm::ivec2 screenSize_{1920, 1080};
  bool focusLost_ = false;
  bool gameTakesEscape_ = false;
};

}  // namespace engine
