#pragma once
// The trace as JSON Lines: one observable event a line, each with frame "f", game time "t" and
// kind "ev" first. Lines are flushed as written, so a killed run keeps what it saw.

#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/Trace.h"

namespace engine {

class TraceFile : public TraceSink {
 public:
  // nullptr and a message in error when the file cannot be opened for writing.
  static std::unique_ptr<TraceFile> Open(const std::string& path, std::string& error);
  ~TraceFile() override;

  void Write(long long frame, double time, const TraceEvent& event) override;
  // The line a sink writes for an event, for tests and for other sinks.
  static std::string Format(long long frame, double time, const TraceEvent& event);

 private:
  explicit TraceFile(std::FILE* file) : file_(file) {}
  std::FILE* file_;
};

}  // namespace engine
