#pragma once
// The analytics client: named events, with or without named parameters. An engine service
// (Engine::GetSystem<AnalyticsClient>()); with none installed nothing is logged.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, long long> value;
};

class AnalyticsClient : public EngineSystem {
 public:
  void LogEvent(std::string_view name) { LogEvent(name, {}); }
  // Parameters keep their order.
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& params) = 0;
};

}  // namespace engine
