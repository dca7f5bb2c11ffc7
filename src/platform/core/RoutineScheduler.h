#pragma once
// Keeps the running routines of every behaviour and resumes them at their phase of the frame.

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(Behaviour& owner);

  // Resumes, in start order, every routine whose wait is over; routines started meanwhile wait
  // for the next call.
  void ResumeDue(double gameTime, long long frame);
  void ResumeEndOfFrame(long long frame);
  // Frees the frames of stopped and finished routines; never while one of them runs.
  void Sweep();
  size_t running() const;

 private:
  struct Entry {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle handle;
    bool stopped = false;
    bool active = false;  // being resumed right now
  };
  void Resume(Entry& entry);
  bool Due(const Entry& entry, double gameTime, long long frame, bool endOfFrame) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
};

}  // namespace engine
