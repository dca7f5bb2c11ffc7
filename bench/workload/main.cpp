// battle_workload: times whole frames of the battle on a fixed workload and prints one line
// of figures and one of the counters that show the workload is the stated one.
//   battle_workload [--monsters N] [--frames F]   (N = 27, F = 600 when absent; a profiler
//   wants more frames than the figures do)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include <CLI/CLI.hpp>

#include "BattleWorkload.h"

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kTimedFrames = 600;
constexpr int kMostFrames = 1000000;
constexpr int kDefaultMonsters = 27;  // the largest normal wave
constexpr int kMostMonsters = 5000;   // beyond this a run takes minutes and proves nothing more

struct Figures {
  double mean;
  double median;
  double p95;
};

Figures Summarise(std::vector<double> us) {
  std::sort(us.begin(), us.end());
  const size_t n = us.size();
  const double mean = std::accumulate(us.begin(), us.end(), 0.0) / static_cast<double>(n);
  const double median = n % 2 ? us[n / 2] : (us[n / 2 - 1] + us[n / 2]) / 2.0;
  // Nearest rank: the smallest value with at least 95% of the values at or below it.
  const size_t rank = (95 * n + 99) / 100;
  return {mean, median, us[rank - 1]};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Times whole battle frames on a fixed workload.", "battle_workload"};
  int monsters = kDefaultMonsters;
  app.add_option("--monsters", monsters, "Monsters in the arena, kept constant")
      ->check(CLI::Range(1, kMostMonsters));
  int frames = kTimedFrames;
  app.add_option("--frames", frames, "Frames timed after the warm-up")
      ->check(CLI::Range(1, kMostFrames));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A bad option is the caller's mistake (status 2), as with the game's own command line.
    app.exit(e);
    return e.get_exit_code() == 0 ? 0 : 2;
  }

  bench::BattleWorkload workload(monsters);
  for (int i = 0; i < kWarmUpFrames; ++i) {
    workload.Step();
    workload.AfterStep();
  }
  std::vector<double> frameUs;
  frameUs.reserve(frames);
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    workload.Step();
    const auto end = std::chrono::steady_clock::now();
    frameUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    workload.AfterStep();
  }
  const Figures f = Summarise(frameUs);
  std::printf("horde-battle monsters=%d frames=%d mean_us=%.1f median_us=%.1f p95_us=%.1f\n",
              monsters, frames, f.mean, f.median, f.p95);
  const bench::WorkloadCounters c = workload.counters();
  std::printf(
      "workload shots=%lld hits=%lld kills=%lld respawns=%lld strikes=%lld chasing=%d/%d "
      "running=%d teammates=%d\n",
      c.shots, c.hits, c.kills, c.respawns, c.strikes, c.chasing, monsters, c.running, c.teammates);
  return 0;
}
