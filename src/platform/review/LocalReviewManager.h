#pragma once
// A review client of the local store: each call goes to the store's one service.

#include "platform/review/ReviewManager.h"

namespace engine {

class LocalReviewService;

class LocalReviewManager : public ReviewManager {
 public:
  explicit LocalReviewManager(LocalReviewService& service) : service_(service) {}
  std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override;
  std::shared_ptr<AsyncOperation> LaunchReviewFlow(const ReviewInfo& info) override;

 private:
  LocalReviewService& service_;
};

}  // namespace engine
