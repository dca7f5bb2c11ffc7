// horde-arena: the windowed game, or with --headless the reproducible runner.
#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  CommandLine options;
  if (auto exitStatus = CommandLine::Parse(argc, argv, options)) return *exitStatus;
  return RunApp(options);
}
