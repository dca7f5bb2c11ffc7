#pragma once
// A headless run's script: one command a line, '#' starts a comment. Parsing checks every line
// up front, so a typo on line 40 stops the run before the first frame, not after a minute.

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/KeyCode.h"

namespace engine {

// "script:LINE: message", the form every script error takes.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("script:" + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

struct ScriptCommand {
  enum class Kind {
    Wait,     // seconds: run frames until that much game time has passed
    Frames,   // count: run that many frames
    Key,      // key: press in one frame, release in the next
    KeyDown,  // key: held from the next frame on
    KeyUp,
    Click,  // name#index: press and release on the K-th active widget of that name
    Touch,  // phase, id, position: fed before the next frame
    Drag,   // name, delta: press on the widget's centre, move by delta, release
    Prefs,  // prefsFloat, key, value: before the first frame only
    Ads,    // word: fill, nofill, earn, skip
    Quit,
  };
  enum class TouchPhase { Down, Move, Up };

  int line = 0;
  Kind kind = Kind::Quit;
  double number = 0.0;  // seconds, frames, prefs value
  KeyCode key = KeyCode::A;
  std::string name;  // widget or prefs key or ads word
  int index = 0;     // K of name#K
  TouchPhase touchPhase = TouchPhase::Down;
  int touchId = 0;
  glm::vec2 vector{0.0f};  // touch position or drag delta, screen pixels
  bool prefsFloat = false;
};

class Script {
 public:
  // Throws ScriptError naming the first bad line.
  static Script Parse(const std::string& text);
  static Script Load(const std::string& path);  // ScriptError at line 0 when unreadable

  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace engine
