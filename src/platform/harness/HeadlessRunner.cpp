/*
 * Steps the engine in a loop, testing the limits before the script gets its turn, so a limit of 0
 * frames runs nothing.
 */
#include "platform/harness/HeadlessRunner.h"

#include "platform/core/Engine.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/input/Input.h"

namespace engine {

void HeadlessRunner::Run(Engine& engine, Input& input, ScriptRunner* script, const Limits& limits) {
  long long frames = 0;
  for (;;) {
    if (limits.frames && frames >= *limits.frames) return;
    // The slack absorbs rounding in the summed frame times: 60 frames adding up to 0.9999999 still
    // count as one second.
    if (limits.seconds && engine.unscaledTime() + 1e-6 >= *limits.seconds) return;
    if (limits.until && limits.until()) return;
    const bool scriptGoesOn = script && script->BeforeFrame(engine, input);
    // A finished script ends the run unless a limit asks for more frames.
    if (script && !scriptGoesOn &&
        (script->quit() || (!limits.frames && !limits.seconds && !limits.until)))
      return;
    engine.Step(ScriptRunner::kFrameTime);
    ++frames;
  }
}

}  // namespace engine
