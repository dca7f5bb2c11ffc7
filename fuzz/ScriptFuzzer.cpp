// Any text as a headless run's script: either a parsed script whose every command is sound, or
// a ScriptError naming a line of the text. Anything else (a crash, another exception, a
// sanitizer report) is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/harness/Script.h"

namespace {

using engine::ScriptCommand;
using Kind = ScriptCommand::Kind;

bool FitsFloat(double value) {
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

// What the runner relies on without checking again.
bool Sound(const ScriptCommand& c) {
  switch (c.kind) {
    case Kind::Wait:
      return std::isfinite(c.number) && c.number >= 0.0;
    case Kind::Frames:
      return c.number >= 0.0 && c.number <= std::numeric_limits<int>::max();
    case Kind::Click:
      return !c.name.empty() && c.index >= 0;
    case Kind::Drag:
      return !c.name.empty() && c.index >= 0 && std::isfinite(c.vector.x) &&
             std::isfinite(c.vector.y);
    case Kind::Touch:
      return c.touchId >= 0 && std::isfinite(c.vector.x) && std::isfinite(c.vector.y);
    case Kind::Prefs:
      return c.prefsFloat ? FitsFloat(c.number) : c.number == std::trunc(c.number);
    default:
      return true;
  }
}

int LineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::Script script = engine::Script::Parse(text);
    int previousLine = 0;
    for (const ScriptCommand& command : script.commands()) {
      if (!Sound(command) || command.line <= previousLine) std::abort();
      previousLine = command.line;
    }
  } catch (const engine::ScriptError& e) {
    if (e.line() < 1 || e.line() > LineCount(text)) std::abort();
  }
  return 0;
}
