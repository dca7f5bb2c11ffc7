/*
 * Translates between keys and their names through one table indexed by the enum's value.
 * KeyFromName searches it and then tries two aliases, while KeyName reads it directly.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// Must keep the order of KeyCode: "0" is entry 26, just as Alpha0 is 26. A key added to the enum
// without a name here would leave a null entry at the end.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
    "A",      "B",   "C",         "D",         "E",          "F",  "G",    "H",     "I",
    "J",      "K",   "L",         "M",         "N",          "O",  "P",    "Q",     "R",
    "S",      "T",   "U",         "V",         "W",          "X",  "Y",    "Z",     "0",
    "1",      "2",   "3",         "4",         "5",          "6",  "7",    "8",     "9",
    "F1",     "F2",  "F3",        "F4",        "F5",         "F6", "F7",   "F8",    "F9",
    "F10",    "F11", "F12",       "Left",      "Right",      "Up", "Down", "Space", "Return",
    "Escape", "Tab", "Backspace", "LeftShift", "LeftControl"};

// The casts matter because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (SameName(name, kNames[i])) return static_cast<KeyCode>(i);
  if (SameName(name, "Enter")) return KeyCode::Return;
  if (SameName(name, "Esc")) return KeyCode::Escape;
  return std::nullopt;
}

// key must be a real key, not Count, as the index is not checked. Aliases do not survive a round
// trip: "Esc" comes back as "Escape".
std::string KeyName(KeyCode key) {
  return kNames[static_cast<size_t>(key)];
}

}  // namespace engine
