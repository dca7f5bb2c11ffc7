// The stored settings: a SetInt committed to a real file (journal, two syncs) against one in
// memory, and a GetInt, which is served from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/StoredSettings.h"

namespace {

using engine::StoredSettings;

// Holds the settings file of one benchmark under /tmp and removes it afterwards.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = "/tmp/horde-bench-settings-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// About as many keys as the game keeps: coins, level, switches, a kill count per kind.
void FillLikeTheGame(StoredSettings& settings) {
  for (const char* key : {"COIN", "LEVEL", "FRISTPLAY", "REVIEW"}) settings.SetInt(key, 1);
  settings.SetFloat("BGM", 0.0f);
  settings.SetFloat("SOUNDFX", 0.0f);
  for (int kind = 0; kind < 10; ++kind)
    settings.SetInt("KILLCOUNT_MONSTER" + std::to_string(kind), kind);
}

void BM_StoredSettingsSetIntOnFile(benchmark::State& state) {
  BenchFolder folder;
  auto settings = StoredSettings::Open(folder.path());
  FillLikeTheGame(*settings);
  int kills = 0;
  for (auto _ : state) settings->SetInt("KILLCOUNT_MONSTER3", ++kills);
}
BENCHMARK(BM_StoredSettingsSetIntOnFile)->Unit(benchmark::kMicrosecond);

void BM_StoredSettingsSetIntInMemory(benchmark::State& state) {
  auto settings = StoredSettings::OpenInMemory();
  FillLikeTheGame(*settings);
  int kills = 0;
  for (auto _ : state) settings->SetInt("KILLCOUNT_MONSTER3", ++kills);
}
BENCHMARK(BM_StoredSettingsSetIntInMemory);

void BM_StoredSettingsGetInt(benchmark::State& state) {
  BenchFolder folder;
  auto settings = StoredSettings::Open(folder.path());
  FillLikeTheGame(*settings);
  for (auto _ : state) benchmark::DoNotOptimize(settings->GetInt("KILLCOUNT_MONSTER3"));
}
BENCHMARK(BM_StoredSettingsGetInt);

}  // namespace
