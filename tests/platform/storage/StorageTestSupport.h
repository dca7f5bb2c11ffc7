#pragma once
// What the storage tests share: a fresh folder under /tmp per test, and the log lines and
// prefs events written while a test runs.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace storage_test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = "/tmp/horde-storage-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects what the engine traces; the log lines are the "log" events.
class TraceCapture : public engine::TraceSink {
 public:
  TraceCapture() : previous_(engine::Trace::sink()) {
    engine::Trace::SetSink(this);
    engine::Log::SetEcho(false);
  }
  ~TraceCapture() override {
    engine::Trace::SetSink(previous_);
    engine::Log::SetEcho(true);
  }
  void Write(long long, double, const engine::TraceEvent& event) override {
    if (event.kind() == "log") logLines.push_back(event.fields());
    if (event.kind() == "prefs") prefs.push_back(event.fields());
  }
  std::vector<std::string> logLines;  // each as its JSON fields: ,"line":"..."
  std::vector<std::string> prefs;

 private:
  engine::TraceSink* previous_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace storage_test
