#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
  bool headless = false;
  std::optional<uint64_t> seed;
  std::string dataDir;
  std::string script;
  std::string trace;
  std::optional<long long> frames;
  std::optional<double> seconds;
  int scene = 0;
  bool autoplay = false;
  bool immortal = false;  // soak runs: with autoplay only
  int waves = 0;          // soak runs: stop once this many waves are won; 0 never
  // The windowed program's own options.
  std::string windowed;    // WxH
  int windowWidth = 1280;  // from --windowed
  int windowHeight = 720;
  std::string screenshot;

  // Fills the options, or returns the exit status to leave with (0 after --help, 2 after a bad
  // option, with the message already printed).
  static std::optional<int> Parse(int argc, char** argv, CommandLine& out);
};
