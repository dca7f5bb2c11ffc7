#pragma once
// The review dialog of this machine: a small rating box over the game with five stars and "Not
// now", shown at most once while the program runs, as a store limits its own prompts. Requests
// answer after a short time with a flow's info, or with an error when the store is set to fail;
// the steps are traced ("review").

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/review/ReviewService.h"

namespace engine {

class SceneObject;

class LocalReviewService : public ReviewService {
 public:
  struct Settings {
    float answerSeconds = 0.5f;  // a request and a launch take this long to answer
    bool fail = false;           // requests end with an error
    // Nobody is there to press (headless): the dialog closes itself after this long; 0 never.
    float closeAfterSeconds = 0.0f;
  };

  explicit LocalReviewService(Settings settings) : settings_(settings) {}

  std::unique_ptr<ReviewManager> CreateManager() override;
  void OnFrameStart(float deltaTime) override;

  // ---- for the managers and the dialog ----
  std::shared_ptr<ReviewFlowRequest> Request();
  std::shared_ptr<AsyncOperation> Launch(const ReviewInfo& info);
  // A star (1 to 5) or 0 for "Not now".
  void Answer(int stars);
  bool dialogShown() const { return static_cast<bool>(dialog_); }

 private:
  struct Pending {
    double dueAt;
    std::shared_ptr<ReviewFlowRequest> request;  // or
    std::shared_ptr<AsyncOperation> launch;
  };
  void AnswerDue();
  void OpenDialog(std::shared_ptr<AsyncOperation> launch);

  Settings settings_;
  double clock_ = 0.0;
  int flows_ = 0;
  bool prompted_ = false;
  std::vector<Pending> pending_;
  Ref<SceneObject> dialog_;
  double dialogOpenedAt_ = 0.0;
  std::shared_ptr<AsyncOperation> dialogLaunch_;
};

}  // namespace engine
