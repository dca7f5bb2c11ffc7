#pragma once
// Runs the real horde-arena program for scenario tests and reads back its trace.

#include <string>
#include <vector>

namespace scenario {

struct Result {
  int exitStatus = -1;
  std::string output;              // stdout and stderr together
  std::vector<std::string> trace;  // JSON Lines
};

// A fresh temporary folder that lives as long as the test process.
std::string TempDir();

// Writes the script, runs `horde-arena --headless --data-dir D --trace T --script S ARGS`.
Result RunHeadless(const std::string& script, const std::string& extraArgs,
                   const std::string& dataDir = "");

// Trace lines of one kind ("text", "active", ...) that contain every given fragment.
std::vector<std::string> Lines(const Result& r, const std::vector<std::string>& fragments);
// The frame number "f" of a trace line.
long long FrameOf(const std::string& line);

}  // namespace scenario
