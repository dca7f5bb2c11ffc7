#pragma once
// Runs the engine without window or audio device at a fixed 1/60 s frame, so that a run with
// the same seed and script is the same run.

#include <functional>
#include <optional>

namespace engine {

class Engine;
class Input;
class ScriptRunner;

class HeadlessRunner {
 public:
  struct Limits {
    std::optional<long long> frames;  // stop after this many frames
    std::optional<double> seconds;    // stop once this many seconds of frames ran, paused ones too
    std::function<bool()> until;      // stop once this says so, asked before each frame
  };

  // Steps until a limit, the script's end or its quit. Without a script and without limits it
  // runs until the process is stopped, which is what soak runs want. Throws ScriptError.
  static void Run(Engine& engine, Input& input, ScriptRunner* script, const Limits& limits);
};

}  // namespace engine
