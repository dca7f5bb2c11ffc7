/*
 * Sends each line to stderr unless echo is off, and separately to the trace when that is enabled.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Trace.h"

namespace engine {

namespace {
bool g_echo = true;
}

void Log::Line(std::string_view line) {
  if (g_echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (Trace::enabled()) Trace::Emit(TraceEvent("log").Str("line", line));
}

void Log::SetEcho(bool echo) {
  g_echo = echo;
}

}  // namespace engine
