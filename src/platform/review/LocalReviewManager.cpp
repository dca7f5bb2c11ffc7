/*
 * Forwards both review steps to the shared service, held by reference, so the service must outlive
 * this client.
 */
#include "platform/review/LocalReviewManager.h"

#include "platform/review/LocalReviewService.h"

namespace engine {

std::shared_ptr<ReviewFlowRequest> LocalReviewManager::RequestReviewFlow() {
  return service_.Request();
}

std::shared_ptr<AsyncOperation> LocalReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  return service_.Launch(info);
}

}  // namespace engine
