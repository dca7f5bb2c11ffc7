#pragma once
// Asks the store's review client for its rating dialog once per installation, at the first wave
// start with at least four waves started since launch. The stored flag is set as the attempt
// starts, so a failed request is never retried.

#include <memory>
#include <optional>

#include "match/IReviewPrompt.h"
#include "platform/core/Routine.h"
#include "platform/review/ReviewManager.h"

class IAReview : public IReviewPrompt {
 public:
  // Wave starts since launch before the first prompt: a player who came back for a fourth wave
  // has seen enough to rate.
  static constexpr int kPlaysBeforeReview = 4;
  static constexpr const char* REVIEW = "REVIEW";

  std::unique_ptr<engine::ReviewManager> _reviewManager;
  std::optional<engine::ReviewInfo> _playReviewInfo;

  void GetReview() override;

 private:
  engine::Routine RequestReview();
};
