#pragma once
// The analytics client of this machine: each event with its parameters becomes one JSON line,
// appended to a file in the data folder and written to the trace ("analytics").

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/analytics/AnalyticsClient.h"

namespace engine {

class LocalAnalytics : public AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // An empty folder keeps events in the trace only. A file that cannot be opened is said once
  // in the log; the game goes on without it.
  explicit LocalAnalytics(const std::filesystem::path& folder);

  using AnalyticsClient::LogEvent;
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) override;

  // {"name":"INTER_PAID","params":{"ad_format":"Inter","value":15000}}
  static std::string Line(std::string_view name, const std::vector<AnalyticsParameter>& params);

 private:
  struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, CloseFile> file_;
};

}  // namespace engine
