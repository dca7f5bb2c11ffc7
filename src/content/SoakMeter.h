#pragma once
// Measures a soak run of the built-in player: the wall time of every frame and the process's
// resident memory, logged every few waves as percentiles, and says when the run has won the
// wave it was to stop after.

#include <array>
#include <chrono>
#include <cstdint>

#include "platform/core/Behaviour.h"

namespace engine {
class Engine;
}

namespace content {

class SoakMeter : public engine::Behaviour {
 public:
  // Waves between two reports: ten reports over a 500-wave soak show a trend.
  static constexpr int kReportEveryWaves = 50;
  // Frame times are counted in buckets of this many milliseconds up to the last one, so that a
  // long soak measures itself in fixed memory; a slower frame counts in the last bucket.
  static constexpr float kBucketMs = 0.05f;
  static constexpr size_t kBuckets = 4000;  // up to 200 ms

  // On a new object that survives scene loads. lastWave 0: the run never finishes by itself.
  static SoakMeter& Install(engine::Engine& engine, int lastWave);

  bool finished() const { return finished_; }

 protected:
  void Update() override;

 private:
  void Report(int wavesWon);
  float Percentile(double fraction) const;

  int lastWave_ = 0;
  int reportedWave_ = 0;
  bool finished_ = false;
  std::chrono::steady_clock::time_point lastFrame_{};
  std::array<uint32_t, kBuckets> frameCounts_{};  // since the last report
  uint64_t frames_ = 0;
  float slowestMs_ = 0.0f;
};

}  // namespace content
