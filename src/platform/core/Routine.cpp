#include "platform/core/Routine.h"

#include <cstdio>
#include <exception>

#include "platform/core/Engine.h"

namespace engine {

namespace {
void Mark(Routine::Handle h, Routine::WaitKind kind) {
  auto& p = h.promise();
  p.wait = kind;
  p.suspendedFrame = Engine::Current()->frameCount();
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  // Game logic has no exceptions of its own; one escaping a routine is a bug worth a loud stop.
  std::fprintf(stderr, "fatal: exception escaped a timed routine\n");
  std::terminate();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  Mark(h, Routine::WaitKind::Seconds);
  h.promise().resumeAt = Engine::Current()->time() + static_cast<double>(seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  Mark(h, Routine::WaitKind::EndOfFrame);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  Mark(h, Routine::WaitKind::NextFrame);
}

void WaitUntilDone::await_suspend(Routine::Handle h) const {
  Mark(h, Routine::WaitKind::Async);
  h.promise().operation = operation;
}

}  // namespace engine
