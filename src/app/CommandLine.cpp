/*
 * Reads the arguments straight into the caller's CommandLine, then checks what a single option
 * cannot: the window size, finite seconds, and which options go together. Parse returns nothing
 * when the program should go on and an exit status when it should end: the library's own for help,
 * 2 for bad input. On such an end, out may already be partly filled.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include <CLI/CLI.hpp>

namespace {

// A positive whole number that fits an int, the whole of the text.
bool ParseSize(std::string_view text, int& size) {
  // Comparing end with the end of the text rejects "12a", and ec rejects a number too big for an
  // int.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
  return ec == std::errc() && end == text.data() + text.size() && size > 0;
}

// "1280x720" into its two sizes; false unless both are positive whole numbers.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return false;
  // Parsed into locals so that a bad second half, as in "1280x", leaves the caller's sizes
  // unchanged. "1280x720x2" fails too, since "720x2" is not wholly a number.
  int w = 0, h = 0;
  if (!ParseSize(text.substr(0, cross), w) || !ParseSize(text.substr(cross + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace

std::optional<int> CommandLine::Parse(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Horde Arena: a third-person wave-survival shooter.", "horde-arena"};
  app.add_flag("--headless", out.headless,
               "Run without window or sound at a fixed 1/60 s frame (reproducible runs)");
  app.add_option("--seed", out.seed, "Seed of the random source (random when absent)");
  app.add_option("--data-dir", out.dataDir, "Folder for the stored settings and screenshots");
  app.add_option("--script", out.script,
                 "Script of input commands to play (headless, or a --screenshot run)")
      ->check(CLI::ExistingFile);
  app.add_option("--trace", out.trace, "Write observable events as JSON Lines to FILE");
  app.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", out.seconds, "Stop after S seconds of frames (paused ones included)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--scene", out.scene, "Start at scene N instead of 0 (0 home, 1 battle)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--autoplay", out.autoplay, "A built-in player plays (demos, soak runs)");
  app.add_flag("--immortal", out.immortal,
               "Soak runs: the built-in player's fighter ignores hits (needs --autoplay)");
  app.add_option("--waves", out.waves,
                 "Soak runs: stop once N waves are won, reporting frame times and memory every "
                 "50 (needs --immortal)")
      ->check(CLI::PositiveNumber);
  app.add_option("--windowed", out.windowed, "Window size WxH, e.g. 1280x720");
  app.add_option("--screenshot", out.screenshot,
                 "With --frames N: render N frames and write the last as PNG to FILE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; its own status is dropped in favour of 2.
    app.exit(e);
    return 2;
  }
  if (!out.windowed.empty() && !ParseWindowSize(out.windowed, out.windowWidth, out.windowHeight)) {
    std::fprintf(stderr, "--windowed: expected WIDTHxHEIGHT such as 1280x720, not \"%s\"\n",
                 out.windowed.c_str());
    return 2;
  }
  // NaN passes the not-negative check and would never be reached.
  if (out.seconds && !std::isfinite(*out.seconds)) {
    std::fprintf(stderr, "--seconds: expected a finite number of seconds\n");
    return 2;
  }
  // Runs before the --waves check, which can therefore test immortal alone and take autoplay as
  // given.
  if (out.immortal && !out.autoplay) {
    std::fprintf(stderr, "--immortal: only the built-in player's fighter may be; add --autoplay\n");
    return 2;
  }
  if (out.waves > 0 && !(out.immortal && out.headless)) {
    std::fprintf(stderr,
                 "--waves: ends a headless soak run; add --headless --autoplay --immortal\n");
    return 2;
  }
  if (out.headless && !out.screenshot.empty()) {
    std::fprintf(stderr,
                 "--screenshot: draws a window's frames, so it cannot go with --headless\n");
    return 2;
  }
  // Headless runs with a screenshot were refused above, so a script reaches the runner in one of
  // two ways: headless, or windowed with a picture to write.
  if (!out.headless && !out.script.empty() && out.screenshot.empty()) {
    std::fprintf(stderr,
                 "--script: a window's frames run on the wall clock, so scripts drive the headless "
                 "runner or a --screenshot run; add --headless\n");
    return 2;
  }
  return std::nullopt;
}
