#pragma once
// Timed routines as C++20 coroutines. A routine belongs to the behaviour that started it and
// resumes on game time sampled once a frame, never on the wall clock. Take parameters by value:
// a reference parameter dangles once the caller's frame is gone.

#include <coroutine>
#include <memory>
#include <utility>

#include "platform/core/AsyncOperation.h"

namespace engine {

class Routine {
 public:
  enum class WaitKind { None, NextFrame, Seconds, EndOfFrame, Async };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;         // game time, for Seconds
    long long suspendedFrame = 0;  // a wait never ends in the frame it began
    std::shared_ptr<AsyncOperation> operation;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitables. Each records its wait in the promise; the scheduler decides when to resume.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// A class with a constructor, not an aggregate: g++ 12 destroys aggregate temporaries of a
// co_await expression twice when they own resources.
class WaitUntilDone {
 public:
  explicit WaitUntilDone(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
  std::shared_ptr<AsyncOperation> operation;
  bool await_ready() const noexcept { return !operation || operation->isDone(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
