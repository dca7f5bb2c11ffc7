#pragma once
// An operation that completes later (a scene load, an advert load); routines can wait for it.

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    if (done_) return;
    done_ = true;
    auto callbacks = std::move(completed_);
    for (auto& cb : callbacks) cb();
  }
  void OnCompleted(std::function<void()> callback) {
    if (done_)
      callback();
    else
      completed_.push_back(std::move(callback));
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
