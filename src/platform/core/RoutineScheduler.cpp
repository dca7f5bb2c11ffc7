/*
 * Holds each started coroutine in its own entry and resumes it once the wait recorded in its
 * promise is over. Stopping only marks the entry and lowers its owner's routineCount_; Sweep, at
 * the end of both resume passes, destroys the coroutine frame. This lets a routine stop itself or
 * others while it is running.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times are floats summed into a double; a 1 s wait at 60 Hz must not slip a frame
// because 60 × (1/60) came out a hair under 1.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->handle = routine.Release();
  // An empty routine yields 0, which no entry carries because ids count up from 1.
  if (!entry->handle) return 0;
  ++owner.routineCount_;
  // The entry lives on the heap, so this reference survives entries_ growing when the routine
  // starts others.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  Resume(ref);  // synchronously up to the first wait
  return ref.id;
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.active = true;
  entry.handle.resume();
  entry.active = false;
  // A routine stopped during its own run has already been taken off the count.
  if (entry.handle.done() && !entry.stopped) {
    entry.stopped = true;
    --entry.owner->routineCount_;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id != id || e->stopped) continue;
    e->stopped = true;
    --e->owner->routineCount_;
  }
}

void RoutineScheduler::StopAll(Behaviour& owner) {
  for (auto& e : entries_) {
    if (e->owner != &owner || e->stopped) continue;
    e->stopped = true;
    --owner.routineCount_;
  }
}

bool RoutineScheduler::Due(const Entry& e, double gameTime, long long frame,
                           bool endOfFrame) const {
  const auto& p = e.handle.promise();
  if (endOfFrame) return p.wait == Routine::WaitKind::EndOfFrame;
  // A wait begun in frame 10 ends in frame 11 at the earliest, even for zero seconds.
  if (frame <= p.suspendedFrame) return false;
  switch (p.wait) {
    case Routine::WaitKind::NextFrame:
      return true;
    case Routine::WaitKind::Seconds:
      return gameTime + kTimeEpsilon >= p.resumeAt;
    case Routine::WaitKind::Async:
      return !p.operation || p.operation->isDone();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeDue(double gameTime, long long frame) {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexed afresh each time, as a resumed routine may make entries_ reallocate.
    Entry& e = *entries_[i];
    if (e.stopped || e.active || !Due(e, gameTime, frame, false)) continue;
    Resume(e);
  }
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame(long long frame) {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.active || !Due(e, 0.0, frame, true)) continue;
    Resume(e);
  }
  Sweep();
}

void RoutineScheduler::Sweep() {
  auto dead = [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->active; };
  // The handle does not own its frame, so erasing the entry alone would leak it.
  for (auto& e : entries_)
    if (dead(e)) e->handle.destroy();
  std::erase_if(entries_, dead);
}

size_t RoutineScheduler::running() const {
  return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; });
}

}  // namespace engine
