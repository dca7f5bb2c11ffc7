/*
 * Passes one batch at a time to a single thread through fields guarded by the mutex: busy_ marks a
 * batch as handed over and is cleared when its last job returns. A job must not call RunBatch,
 * since the worker would then wait for itself.
 */
#include "platform/ads/AdWorker.h"

namespace engine {

// thread_ is the last member declared, so the mutex, conditions and flags Loop uses exist before
// it starts.
AdWorker::AdWorker() : thread_([this] { Loop(); }) {}

AdWorker::~AdWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void AdWorker::RunBatch(std::vector<std::function<void()>> jobs) {
  if (jobs.empty()) return;
  std::unique_lock lock(mutex_);
  batch_ = std::move(jobs);
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
}

void AdWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return busy_ || stopping_; });
    if (stopping_) return;
    auto jobs = std::move(batch_);
    batch_.clear();
    // Jobs run with the mutex free; busy_ stays true meanwhile and keeps RunBatch waiting even if
    // it wakes early.
    lock.unlock();
    for (auto& job : jobs) job();
    lock.lock();
    busy_ = false;
    done_.notify_one();
  }
}

}  // namespace engine
