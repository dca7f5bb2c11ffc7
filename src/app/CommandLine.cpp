#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

std::optional<int> CommandLine::Parse(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Horde Arena: a third-person wave-survival shooter.", "horde-arena"};
  app.add_flag("--headless", out.headless,
               "Run without window or sound at a fixed 1/60 s frame (reproducible runs)");
  app.add_option("--seed", out.seed, "Seed of the random source (random when absent)");
  app.add_option("--data-dir", out.dataDir, "Folder for the stored settings and screenshots");
  app.add_option("--script", out.script, "Script of input commands to play (headless)")
      ->check(CLI::ExistingFile);
  app.add_option("--trace", out.trace, "Write observable events as JSON Lines to FILE");
  app.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", out.seconds, "Stop after S seconds of game time")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--scene", out.scene, "Start at scene N instead of 0 (0 home, 1 battle)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--autoplay", out.autoplay, "A built-in player plays (demos, soak runs)");
  app.add_option("--windowed", out.windowed, "Window size WxH, e.g. 1280x720");
  app.add_option("--screenshot", out.screenshot,
                 "With --frames N: render N frames and write the last as PNG to FILE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  return std::nullopt;
}
