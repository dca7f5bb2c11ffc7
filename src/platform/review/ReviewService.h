#pragma once
// Where review clients come from: an engine service (Engine::GetSystem<ReviewService>()).

#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/review/ReviewManager.h"

namespace engine {

class ReviewService : public EngineSystem {
 public:
  virtual std::unique_ptr<ReviewManager> CreateManager() = 0;
};

}  // namespace engine
