#pragma once
// Plays a script into a running engine, one frame at a time: before each frame it feeds the
// input that the script's current command asks for and says whether to run the frame.

#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/harness/Script.h"

namespace engine {

class Engine;
class Input;

class ScriptRunner {
 public:
  // What the runner needs from the rest of the program; each hook may be left empty.
  struct Hooks {
    // Screen centre (pixels, origin bottom-left) of the K-th active widget of that name in
    // hierarchy order, or nothing.
    std::function<std::optional<glm::vec2>(const std::string& name, int index)> widgetCentre;
    std::function<void(const std::string& key, bool isFloat, double value)> prefs;
    std::function<void(const std::string& word)> ads;
  };

  // Script frames run at this fixed time step.
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // The touch identifier that drag uses; the first finger, as the drag area expects.
  static constexpr int kDragTouchId = 0;

  ScriptRunner(Script script, Hooks hooks) : script_(std::move(script)), hooks_(std::move(hooks)) {}

  // Feeds the coming frame's input. False once the script is over (its last command done, or
  // quit). Throws ScriptError for a command that cannot run, such as a click on a widget that
  // is not there.
  bool BeforeFrame(Engine& engine, Input& input);
  // Applies the leading prefs and ads lines, so that the first scene already sees them when it
  // wakes up; stops at the first other command.
  void ApplyPrelude(Engine& engine, Input& input);
  bool quit() const { return quit_; }

 private:
  enum class Step { Begin, Second, Third };
  bool Continue(Engine& engine, Input& input);  // true: run a frame for the current command
  void StartNext(Engine& engine, Input& input);
  glm::vec2 Locate(const ScriptCommand& c) const;

  Script script_;
  Hooks hooks_;
  size_t next_ = 0;
  const ScriptCommand* current_ = nullptr;
  Step step_ = Step::Begin;
  double waitUntil_ = 0.0;
  long long framesLeft_ = 0;
  glm::vec2 point_{0.0f};
  bool quit_ = false;
};

}  // namespace engine
