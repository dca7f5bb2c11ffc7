#pragma once
// Observable events of a run (a text set, a widget shown, a sound started, a settings write, a
// scene load, a log line). A sink writes them out; with no sink they cost one branch.

#include <string>
#include <string_view>

namespace engine {

class TraceEvent {
 public:
  explicit TraceEvent(std::string_view kind);
  TraceEvent& Str(std::string_view key, std::string_view value);
  TraceEvent& Int(std::string_view key, long long value);
  TraceEvent& Num(std::string_view key, double value);
  TraceEvent& Bool(std::string_view key, bool value);
  TraceEvent& Json(std::string_view key, std::string_view rawJson);  // already-encoded value

  const std::string& kind() const { return kind_; }
  // The fields after "ev", each as `,"key":value`.
  const std::string& fields() const { return fields_; }

 private:
  void Key(std::string_view key);
  std::string kind_;
  std::string fields_;
};

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Write(long long frame, double time, const TraceEvent& event) = 0;
};

// The frame and game time an event happened at.
struct TraceStamp {
  long long frame = 0;
  double time = 0.0;
};

class Trace {
 public:
  // The running engine stamps the events; without one they read frame 0 at time 0. A function
  // rather than the engine itself, so that tools using the trace need not link the engine.
  static void SetClock(TraceStamp (*clock)());
  static void SetSink(TraceSink* sink);
  static TraceSink* sink();
  static bool enabled() { return sink() != nullptr; }
  static void Emit(const TraceEvent& event);
};

// JSON string literal with quotes; UTF-8 passes through unchanged.
std::string JsonQuote(std::string_view text);

}  // namespace engine
