/*
 * Turns the script's commands into input events and frames, with next_ marking how far it has got.
 * StartNext carries out instant commands on the spot and leaves those that may span frames in
 * current_, where Continue takes them one step further per call. BeforeFrame alternates between
 * the two until a command wants a frame or the script is over. ApplyPrelude moves the same next_,
 * so it has to be called before BeforeFrame, which then carries on from the first line it left.
 */
#include "platform/harness/ScriptRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine {

namespace {
using Kind = ScriptCommand::Kind;
// Frame times summed in floats must not make "wait 1" run a 61st frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool ScriptRunner::BeforeFrame(Engine& engine, Input& input) {
  for (;;) {
    if (quit_) return false;
    if (current_) {
      if (Continue(engine, input)) return true;
      // A finished command costs no frame of its own: the loop goes straight on, so several touch
      // lines in a row land in the same frame.
      current_ = nullptr;
      continue;
    }
    if (next_ >= script_.commands().size()) return false;
    StartNext(engine, input);
  }
}

void ScriptRunner::ApplyPrelude(Engine& engine, Input& input) {
  while (next_ < script_.commands().size()) {
    const Kind kind = script_.commands()[next_].kind;
    if (kind != Kind::Prefs && kind != Kind::Ads) return;
    StartNext(engine, input);
  }
}

void ScriptRunner::StartNext(Engine& engine, Input& input) {
  // c and current_ refer into script_, so its commands must stay in place while the runner works
  // through them.
  const ScriptCommand& c = script_.commands()[next_++];
  step_ = Step::Begin;
  switch (c.kind) {
    case Kind::Wait:
      waitUntil_ = engine.unscaledTime() + c.number;
      current_ = &c;
      return;
    case Kind::Frames:
      framesLeft_ = static_cast<long long>(c.number);
      current_ = &c;
      return;
    case Kind::Key:
    case Kind::Click:
    case Kind::Drag:
      current_ = &c;
      return;
    case Kind::KeyDown:
      input.PressKey(c.key);
      return;
    case Kind::KeyUp:
      input.ReleaseKey(c.key);
      return;
    case Kind::Touch:
      if (c.touchPhase == ScriptCommand::TouchPhase::Down) input.TouchDown(c.touchId, c.vector);
      if (c.touchPhase == ScriptCommand::TouchPhase::Move) input.TouchMove(c.touchId, c.vector);
      if (c.touchPhase == ScriptCommand::TouchPhase::Up) input.TouchUp(c.touchId, c.vector);
      return;
    case Kind::Prefs:
      if (engine.frameCount() > 0)
        throw ScriptError(c.line, "prefs must come before the first frame");
      if (hooks_.prefs) hooks_.prefs(c.name, c.prefsFloat, c.number);
      return;
    case Kind::Ads:
      if (hooks_.ads)
        hooks_.ads(c.name);
      else
        Log::Line("script: ads " + c.name + " ignored: this build has no advert client");
      return;
    case Kind::Quit:
      quit_ = true;
      return;
  }
}

bool ScriptRunner::Continue(Engine& engine, Input& input) {
  const ScriptCommand& c = *current_;
  switch (c.kind) {
    case Kind::Wait:
      return engine.unscaledTime() + kTimeEpsilon < waitUntil_;
    case Kind::Frames:
      // For "frames 3" the count reads 3, 2, 1 and then 0, so exactly three frames run; "frames 0"
      // runs none.
      return framesLeft_-- > 0;
    case Kind::Key:
      if (step_ == Step::Begin) {
        input.PressKey(c.key);
        step_ = Step::Second;
        return true;
      }
      input.ReleaseKey(c.key);  // takes effect with whatever the next command feeds
      return false;
    case Kind::Click:
      if (step_ == Step::Begin) {
        point_ = Locate(c);
        input.MoveMouse(point_);
        input.SetMouseButton(0, true);
        step_ = Step::Second;
        return true;
      }
      // Unlike a key's, this release gets its own frame, so the next command starts only after a
      // frame has run with the button up.
      if (step_ == Step::Second) {
        input.SetMouseButton(0, false);
        step_ = Step::Third;
        return true;
      }
      return false;
    case Kind::Drag:
      if (step_ == Step::Begin) {
        // Looked up once: the move and the release reuse point_, so a widget that follows the
        // finger cannot bend the drag's path.
        point_ = Locate(c);
        input.TouchDown(kDragTouchId, point_);
        step_ = Step::Second;
        return true;
      }
      if (step_ == Step::Second) {
        input.TouchMove(kDragTouchId, point_ + c.vector);
        step_ = Step::Third;
        return true;
      }
      input.TouchUp(kDragTouchId, point_ + c.vector);
      return false;
    default:
      return false;
  }
}

glm::vec2 ScriptRunner::Locate(const ScriptCommand& c) const {
  std::optional<glm::vec2> centre;
  if (hooks_.widgetCentre) centre = hooks_.widgetCentre(c.name, c.index);
  if (!centre)
    throw ScriptError(c.line, "no active widget '" + c.name + "' with index " +
                                  std::to_string(c.index) + " on screen");
  return *centre;
}

}  // namespace engine
