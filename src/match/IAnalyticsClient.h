#pragma once
// The analytics client as the game sees it: named events without parameters. An engine
// service, found with Engine::GetSystem<IAnalyticsClient>(); with none installed nothing is
// logged.

#include <string_view>

#include "platform/core/EngineSystem.h"

class IAnalyticsClient : public engine::EngineSystem {
 public:
  virtual void LogEvent(std::string_view name) = 0;
};
