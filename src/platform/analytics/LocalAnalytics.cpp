/*
 * Turns each event into JSON for the trace, when that is enabled, and for a file kept open from
 * construction on. An empty folder, a failed open or a failed write leaves file_ null, and
 * LogEvent then ends after the trace.
 */
#include "platform/analytics/LocalAnalytics.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace engine {
namespace {

std::string ParamsJson(const std::vector<AnalyticsParameter>& params) {
  std::string json = "{";
  for (const auto& p : params) {
    // More than the opening brace means a parameter came before: a="x" and n=5 give
    // {"a":"x","n":5}, and an empty list gives {}.
    if (json.size() > 1) json += ",";
    json += JsonQuote(p.name) + ":";
    if (const auto* text = std::get_if<std::string>(&p.value))
      json += JsonQuote(*text);
    else
      json += std::to_string(std::get<long long>(p.value));
  }
  return json + "}";
}

}  // namespace

LocalAnalytics::LocalAnalytics(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  const std::filesystem::path path = folder / kFileName;
  // Append mode keeps the lines of earlier runs.
  file_.reset(std::fopen(path.string().c_str(), "a"));
  if (!file_)
    Log::Line("analytics: cannot open " + path.string() + " (" + std::strerror(errno) +
              "); events go to the trace only");
}

std::string LocalAnalytics::Line(std::string_view name,
                                 const std::vector<AnalyticsParameter>& params) {
  return "{\"name\":" + JsonQuote(name) + ",\"params\":" + ParamsJson(params) + "}";
}

void LocalAnalytics::LogEvent(std::string_view name,
                              const std::vector<AnalyticsParameter>& params) {
  if (Trace::enabled())
    Trace::Emit(TraceEvent("analytics").Str("name", name).Json("params", ParamsJson(params)));
  if (!file_) return;
  const std::string line = Line(name, params) + "\n";
  // Flushed per event: a run that is killed keeps what it logged.
  if (std::fputs(line.c_str(), file_.get()) < 0 || std::fflush(file_.get()) != 0) {
    Log::Line("analytics: writing failed; events go to the trace only from now on");
    // With the file closed, later calls return at the null check, so the failure is logged once.
    file_.reset();
  }
}

}  // namespace engine
