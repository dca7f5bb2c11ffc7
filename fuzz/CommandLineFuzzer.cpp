// Any command line: either options the program can start with, or an exit status (0 after
// --help, 2 after a bad option) with the message printed. The input is the arguments split at
// NUL bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// More arguments than any real command line has; longer inputs only make the run slower.
constexpr size_t kMostArguments = 32;

std::vector<std::string> Arguments(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments{"horde-arena"};
  std::string current;
  for (size_t i = 0; i < size && arguments.size() < kMostArguments; ++i) {
    if (data[i] != 0) {
      current += static_cast<char>(data[i]);
      continue;
    }
    arguments.push_back(current);
    current.clear();
  }
  if (!current.empty()) arguments.push_back(current);
  return arguments;
}

// What RunApp relies on without checking again.
bool Sound(const CommandLine& options) {
  if (options.windowWidth <= 0 || options.windowHeight <= 0) return false;
  if (options.frames && *options.frames < 0) return false;
  if (options.seconds && !(std::isfinite(*options.seconds) && *options.seconds >= 0.0))
    return false;
  if (options.scene < 0 || options.waves < 0) return false;
  if (options.immortal && !options.autoplay) return false;
  if (options.waves > 0 && !(options.immortal && options.headless)) return false;
  if (options.headless && !options.screenshot.empty()) return false;
  return options.headless || options.script.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments = Arguments(data, size);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  CommandLine options;
  const auto exitStatus =
      CommandLine::Parse(static_cast<int>(arguments.size()), argv.data(), options);
  if (exitStatus ? *exitStatus != 0 && *exitStatus != 2 : !Sound(options)) std::abort();
  return 0;
}
