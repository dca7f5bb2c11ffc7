/*
 * Sorts frame times into a fixed histogram and logs percentiles and memory use each time enough
 * further waves are won. Update measures the time since the previous frame, then reads the wave
 * from LevelManager and calls Report when one is due. Report formats the figures and clears the
 * histogram, so a report covers only the frames since the one before. Frames are counted even
 * while there is no LevelManager.
 */
#include "content/SoakMeter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "match/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace content {

namespace {

// Resident memory now and at its peak, as the kernel counts them for this process.
struct Resident {
  double nowMb = 0.0;
  double peakMb = 0.0;
};

Resident ReadResident() {
  Resident resident;
  // Where this file does not exist the loop never runs and both figures stay 0.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // "VmRSS:     37584 kB"
    const double kb = std::atof(line.c_str() + std::min(line.size(), size_t{6}));
    // Both labels are six characters long, so the number parsed above fits either; 37584 kB
    // becomes 36.7 MB.
    if (line.starts_with("VmRSS:")) resident.nowMb = kb / 1024.0;
    if (line.starts_with("VmHWM:")) resident.peakMb = kb / 1024.0;
  }
  return resident;
}

}  // namespace

SoakMeter& SoakMeter::Install(engine::Engine& engine, int lastWave) {
  engine::SceneObject& object = engine.CreateObject("SoakMeter");
  engine.DontDestroyOnLoad(object);
  SoakMeter& meter = object.AddComponent<SoakMeter>();
  meter.lastWave_ = lastWave;
  return meter;
}

void SoakMeter::Update() {
  const auto now = std::chrono::steady_clock::now();
  // The first call has no earlier frame to measure from, so it only stores the time.
  if (lastFrame_ != std::chrono::steady_clock::time_point{}) {
    const float ms = std::chrono::duration<float, std::milli>(now - lastFrame_).count();
    // The cast rounds down: 16.67 ms / 0.05 is 333.4, so bucket 333.
    ++frameCounts_[std::min(static_cast<size_t>(ms / kBucketMs), kBuckets - 1)];
    ++frames_;
    slowestMs_ = std::max(slowestMs_, ms);
  }
  lastFrame_ = now;
  if (!LevelManager::ins) return;
  // waveCurrent rises by one as each wave is won.
  const int wavesWon = LevelManager::ins->waveCurrent - 1;
  // The next report counts from the wave reported, not from a multiple of 50: one made at 53 puts
  // the next at 103.
  if (wavesWon >= reportedWave_ + kReportEveryWaves) Report(wavesWon);
  if (lastWave_ > 0 && wavesWon >= lastWave_) finished_ = true;
}

// The upper edge of the bucket where that fraction of the frames is reached.
float SoakMeter::Percentile(double fraction) const {
  // For 0.50 of 1000 frames this is 500, so the bucket holding the 501st frame answers; bucket 333
  // gives 334 * 0.05 = 16.7 ms.
  const auto wanted = static_cast<uint64_t>(fraction * static_cast<double>(frames_));
  uint64_t seen = 0;
  for (size_t bucket = 0; bucket < kBuckets; ++bucket) {
    seen += frameCounts_[bucket];
    if (seen > wanted) return static_cast<float>(bucket + 1) * kBucketMs;
  }
  // With no frames counted, no bucket passes the mark and the result is 0.
  return slowestMs_;
}

void SoakMeter::Report(int wavesWon) {
  reportedWave_ = wavesWon;
  const Resident resident = ReadResident();
  char line[256];
  std::snprintf(line, sizeof line,
                "soak: wave %d won at %.0f s of play; frame time p50 %.2f ms, p95 %.2f ms, "
                "p99 %.2f ms, max %.2f ms over %llu frames; resident memory %.1f MB, peak %.1f MB",
                wavesWon, engine::Engine::Current()->unscaledTime(), Percentile(0.50),
                Percentile(0.95), Percentile(0.99), slowestMs_,
                static_cast<unsigned long long>(frames_), resident.nowMb, resident.peakMb);
  engine::Log::Line(line);
  // Cleared only after the line is formatted. lastFrame_ is kept, so the next frame's time
  // includes writing this report.
  frameCounts_.fill(0);
  frames_ = 0;
  slowestMs_ = 0.0f;
}

}  // namespace content
