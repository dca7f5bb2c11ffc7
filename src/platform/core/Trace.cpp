/*
 * Builds events as text and hands them to one process-wide sink. Each typed adder appends a comma,
 * the quoted key and the value to the same string and returns the event, so calls chain and fields
 * keep the order of the calls. Emit stamps the event from the installed clock and passes it on.
 * Neither the sink nor the clock is owned here, so a sink must be unset before it is destroyed.
 */
#include "platform/core/Trace.h"

#include <cstdio>

namespace engine {

namespace {
TraceSink* g_sink = nullptr;
TraceStamp (*g_clock)() = nullptr;
}  // namespace

TraceEvent::TraceEvent(std::string_view kind) : kind_(kind) {}

void TraceEvent::Key(std::string_view key) {
  fields_ += ',';
  fields_ += JsonQuote(key);
  fields_ += ':';
}

TraceEvent& TraceEvent::Str(std::string_view key, std::string_view value) {
  Key(key);
  fields_ += JsonQuote(value);
  return *this;
}

TraceEvent& TraceEvent::Int(std::string_view key, long long value) {
  Key(key);
  fields_ += std::to_string(value);
  return *this;
}

TraceEvent& TraceEvent::Num(std::string_view key, double value) {
  Key(key);
  char buffer[32];
  // Keeps six significant digits: 1234567.0 is written as 1.23457e+06, so whole numbers that must
  // stay exact belong in Int.
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  fields_ += buffer;
  return *this;
}

TraceEvent& TraceEvent::Bool(std::string_view key, bool value) {
  Key(key);
  fields_ += value ? "true" : "false";
  return *this;
}

TraceEvent& TraceEvent::Json(std::string_view key, std::string_view rawJson) {
  Key(key);
  fields_ += rawJson;
  return *this;
}

void Trace::SetClock(TraceStamp (*clock)()) {
  g_clock = clock;
}

void Trace::SetSink(TraceSink* sink) {
  g_sink = sink;
}
TraceSink* Trace::sink() {
  return g_sink;
}

void Trace::Emit(const TraceEvent& event) {
  if (!g_sink) return;
  const TraceStamp stamp = g_clock ? g_clock() : TraceStamp{};
  g_sink->Write(stamp.frame, stamp.time, event);
}

std::string JsonQuote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Unsigned, because UTF-8 bytes from 0x80 up would be negative as signed char and pass the test
  // for control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace engine
