#pragma once
// Keyboard keys by the names that SDL and the scripts use ("F5", "W", "Escape", "Left").

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Left,
  Right,
  Up,
  Down,
  Space,
  Return,
  Escape,
  Tab,
  Backspace,
  LeftShift,
  LeftControl,
  Count
};

std::optional<KeyCode> KeyFromName(std::string_view name);  // case-insensitive
std::string KeyName(KeyCode key);

}  // namespace engine
