#pragma once
// The store's in-app review client: request a review flow (its info or an error), then launch
// the flow with that info. Both are asynchronous; routines wait for them.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/AsyncOperation.h"

namespace engine {

struct ReviewInfo {
  int flow = 0;  // which request it answers
};

class ReviewFlowRequest : public AsyncOperation {
 public:
  std::optional<ReviewInfo> info;  // set when done without an error
  std::string error;               // set when done with one
};

class ReviewManager {
 public:
  virtual ~ReviewManager() = default;
  virtual std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() = 0;
  // Done once the store is finished with the flow; whether a dialog showed is not told.
  virtual std::shared_ptr<AsyncOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace engine
