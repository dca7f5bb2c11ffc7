/*
 * Runs the program through a shell and gathers what it leaves behind into a Result: the output
 * comes through a pipe until the writing end closes, and the trace file is read only after pclose
 * has waited for the end. Lines then filters that trace by plain substrings, and FrameOf takes the
 * frame number from a line.
 */
#include "scenarios/Program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace scenario {

std::string TempDir() {
  char pattern[] = "/tmp/horde-scenario-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "/tmp";
}

Result RunHeadless(const std::string& script, const std::string& extraArgs,
                   const std::string& dataDir) {
  const std::string dir = TempDir();
  const std::string data = dataDir.empty() ? dir + "/data" : dataDir;
  std::filesystem::create_directories(data);
  const std::string scriptPath = dir + "/script.txt";
  const std::string tracePath = dir + "/trace.jsonl";
  // The unnamed stream closes at the end of this statement, so the script is fully written before
  // the program starts.
  std::ofstream(scriptPath) << script;

  const std::string command = std::string(HORDE_ARENA_EXE) + " --headless --data-dir " + data +
                              " --trace " + tracePath + " --script " + scriptPath + " " +
                              extraArgs + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    result.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream trace(tracePath);
  for (std::string line; std::getline(trace, line);) result.trace.push_back(line);
  return result;
}

std::vector<std::string> Lines(const Result& r, const std::vector<std::string>& fragments) {
  std::vector<std::string> out;
  for (const auto& line : r.trace) {
    bool all = true;
    for (const auto& f : fragments) all = all && line.find(f) != std::string::npos;
    if (all) out.push_back(line);
  }
  return out;
}

long long FrameOf(const std::string& line) {
  const auto at = line.find("\"f\":");
  // The 4 skips the key itself, and atoll stops at the comma: {"f":12,"t" gives 12.
  return at == std::string::npos ? -1 : std::atoll(line.c_str() + at + 4);
}

}  // namespace scenario
