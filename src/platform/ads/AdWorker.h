#pragma once
// The advert network's own thread. The main thread hands it a batch of callbacks and waits for
// the batch to be done, so the callbacks really run off the main thread while a run with the
// same seed and script still sees them in the same frames.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AdWorker {
 public:
  AdWorker();
  ~AdWorker();
  AdWorker(const AdWorker&) = delete;
  AdWorker& operator=(const AdWorker&) = delete;

  // Runs the jobs in order on the worker thread and returns once all are done.
  void RunBatch(std::vector<std::function<void()>> jobs);
  bool OnWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::function<void()>> batch_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
