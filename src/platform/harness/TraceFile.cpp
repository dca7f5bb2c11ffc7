/*
 * Writes trace events to a text file, with Format building each line and Write adding the newline
 * and flushing.
 */
#include "platform/harness/TraceFile.h"

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<TraceFile> TraceFile::Open(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = "cannot write the trace file " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<TraceFile>(new TraceFile(file));
}

TraceFile::~TraceFile() {
  // file_ is never null here, because Open builds the object only after fopen succeeded.
  std::fclose(file_);
}

std::string TraceFile::Format(long long frame, double time, const TraceEvent& event) {
  char head[64];
  std::snprintf(head, sizeof head, "{\"f\":%lld,\"t\":%.3f,\"ev\":", frame, time);
  // fields() follows the quoted kind directly, so it has to bring its own leading comma.
  return head + JsonQuote(event.kind()) + event.fields() + "}";
}

void TraceFile::Write(long long frame, double time, const TraceEvent& event) {
  const std::string line = Format(frame, time, event);
  std::fputs(line.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
}

}  // namespace engine
