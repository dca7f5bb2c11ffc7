#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// A runaway speed parameter would otherwise fire thousands of events in one frame.
constexpr double kMaxLoopsPerFrame = 1000.0;

const char* TypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// Whether the point, or (looping) one of its repeats a whole loop later, lies in [from, to).
// The same expression decides every frame, so consecutive frames neither miss nor repeat it.
bool Passes(double point, double length, bool loop, double from, double to) {
  if (!loop) return point >= from && point < to;
  for (double c = std::max(0.0, std::floor(from / length) - 1.0);; c += 1.0) {
    const double at = point + c * length;
    if (at >= to) return false;
    if (at >= from) return true;
  }
}

}  // namespace

// ---------------------------------------------------------------- controller

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  if (controller == controller_) return;
  controller_ = std::move(controller);
  bound_ = controller_ ? controller_->compiled() : nullptr;
  static std::uint64_t bindings = 0;
  binding_ = bound_ ? ++bindings : 0;
  Rebind();
}

void Animator::Rebind() {
  values_.clear();
  if (bound_) {
    for (const auto& p : bound_->parameters)
      values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  Enter(bound_ ? bound_->defaultState : -1, 0.0);
}

void Animator::Enter(int state, double time) {
  current_ = {state, time};
  previous_ = {};
  fadeDuration_ = fadeElapsed_ = 0.0f;
  ++generation_;
  ++valuesVersion_;  // the parameters may be new too (Rebind), and the state may mean another
}

void Animator::OnEnable() {
  Engine* engine = Engine::Current();
  system_ = engine ? engine->GetSystem<AnimationSystem>() : nullptr;
  if (system_) system_->Register(*this);
}

void Animator::OnDisable() {
  if (system_) system_->Unregister(*this);
  system_ = nullptr;
  if (!keepAnimatorStateOnDisable) Rebind();
}

// ---------------------------------------------------------------- parameters

void Animator::Report(const std::string& key, const std::string& line) const {
  const bool first =
      controller_ ? controller_->FirstReport(key) : reportedWithoutController_.insert(key).second;
  if (first) Log::Line(line);
}

int Animator::Lookup(std::string_view name, Type wanted) const {
  const int index = bound_ ? bound_->FindParameter(name) : -1;
  if (index >= 0 && bound_->parameters[index].type == wanted) return index;
  ReportMiss(name, wanted, index);
  return -1;
}

// A handle holds one type's index: the setters of one parameter name all want the same type.
int Animator::Lookup(const Parameter& parameter, Type wanted) const {
  if (binding_ != 0 && parameter.binding_ == binding_) return parameter.index_;
  parameter.index_ = Lookup(parameter.name_, wanted);
  parameter.binding_ = binding_;
  return parameter.index_;
}

// Only a miss pays for the message, out of the way of the lookups a crowd makes every frame.
void Animator::ReportMiss(std::string_view name, Type wanted, int index) const {
  const std::string who = "Animator on '" + gameObject().name() + "'";
  const std::string quoted = "'" + std::string(name) + "'";
  if (!bound_) {
    Report(std::string(name), who + ": no controller; parameter " + quoted + " is ignored");
  } else if (index < 0) {
    Report(std::string(name),
           who + ": controller '" + bound_->controllerName + "' has no parameter " + quoted);
  } else {
    Report(std::string(name) + "/" + TypeName(wanted),
           who + ": parameter " + quoted + " of controller '" + bound_->controllerName + "' is a " +
               TypeName(bound_->parameters[index].type) + ", not a " + TypeName(wanted));
  }
}

namespace {

// Sets a parameter's value; true when it changed.
template <class V>
bool Change(V& held, V value) {
  const bool changed = !(held == value);
  held = value;
  return changed;
}

}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Lookup(name, Type::Bool); i >= 0 && Change(values_[i].b, value)) ++valuesVersion_;
}
void Animator::SetBool(const Parameter& parameter, bool value) {
  if (int i = Lookup(parameter, Type::Bool); i >= 0 && Change(values_[i].b, value))
    ++valuesVersion_;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Lookup(name, Type::Int); i >= 0 && Change(values_[i].i, value)) ++valuesVersion_;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Lookup(name, Type::Float); i >= 0 && Change(values_[i].f, value)) ++valuesVersion_;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Lookup(name, Type::Trigger); i >= 0 && Change(values_[i].b, true)) ++valuesVersion_;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Lookup(name, Type::Trigger); i >= 0 && Change(values_[i].b, false)) ++valuesVersion_;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Lookup(name, Type::Bool);
  return i >= 0 && values_[i].b;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Lookup(name, Type::Int);
  return i >= 0 ? values_[i].i : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Lookup(name, Type::Float);
  return i >= 0 ? values_[i].f : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const {
  return bound_ && bound_->FindParameter(name) >= 0;
}
bool Animator::IsSet(const Parameter& parameter) const {
  if (binding_ == 0 || parameter.binding_ != binding_) {
    parameter.index_ = HasParameter(parameter.name_) ? Lookup(parameter.name_, Type::Bool) : -1;
    parameter.binding_ = binding_;
  }
  return parameter.index_ >= 0 && values_[parameter.index_].b;
}

// ---------------------------------------------------------------- states

AnimatorStateInfo Animator::InfoOf(const Playhead& playhead) const {
  AnimatorStateInfo info;
  if (!bound_ || playhead.state < 0) return info;
  const Compiled::State& s = bound_->states[playhead.state];
  info.name = s.name;
  info.shortNameHash = s.nameHash;
  info.normalizedTime = static_cast<float>(playhead.time / s.length);
  info.length = s.length;
  info.loop = s.loop;
  info.clip = s.clip.get();
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  return InfoOf(current_);
}

AnimatorStateInfo Animator::GetPreviousAnimatorStateInfo() const {
  return InfoOf(previous_);
}

float Animator::transitionWeight() const {
  if (!IsInTransition() || fadeDuration_ <= 0.0f) return 1.0f;
  return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

bool Animator::IsInState(std::string_view stateName) const {
  return bound_ && current_.state >= 0 && bound_->states[current_.state].name == stateName;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int state = bound_ ? bound_->FindState(stateName) : -1;
  if (state < 0) {
    Report("state:" + std::string(stateName), "Animator on '" + gameObject().name() +
                                                  "': no state '" + std::string(stateName) +
                                                  "' to play");
    return;
  }
  const double at = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0;
  Enter(state, at * bound_->states[state].length);
}

// ---------------------------------------------------------------- events

void Animator::AddEventHandler(std::string eventName, Behaviour& owner, EventHandler handler) {
  std::erase_if(handlers_, [](const Handler& h) { return !h.owner; });
  handlers_.push_back({std::move(eventName), Ref<Behaviour>(owner), std::move(handler)});
}

void Animator::RemoveEventHandlers(const Behaviour& owner) {
  std::erase_if(handlers_, [&](const Handler& h) { return !h.owner || h.owner.get() == &owner; });
}

bool Animator::Fire(const std::string& eventName, unsigned generation) {
  // A snapshot: a handler may add or remove handlers.
  std::vector<Handler> due;
  for (const Handler& h : handlers_)
    if (h.eventName == eventName && h.owner) due.push_back(h);
  for (const Handler& h : due)
    if (h.owner) h.call();
  return generation == generation_ && isActiveAndEnabled();
}

bool Animator::FireEvents(const Compiled::State& state, double from, double to) {
  if (!state.clip || state.clip->events().empty() || to <= from) return true;
  // A handler may swap the controller; the state and its clip stay alive until this returns.
  const std::shared_ptr<const Compiled> bound = bound_;
  const auto& events = state.clip->events();
  const unsigned generation = generation_;
  const double length = state.length;
  if (!state.loop) {
    for (const AnimationEvent& e : events)
      if (e.time >= from && e.time < to && !Fire(e.functionName, generation)) return false;
    return true;
  }
  // Loop by loop, so events come in the order the clip passes them even when one frame
  // spans several loops.
  for (double c = std::max(0.0, std::floor(from / length) - 1.0);; c += 1.0) {
    if (c * length >= to) return true;
    for (const AnimationEvent& e : events) {
      const double at = e.time + c * length;
      if (at >= from && at < to && !Fire(e.functionName, generation)) return false;
    }
  }
}

// ---------------------------------------------------------------- the frame

double Animator::StepOf(const Compiled::State& state, float deltaTime) const {
  double rate = static_cast<double>(speed) * state.speed;
  if (state.speedParameter >= 0) rate *= values_[state.speedParameter].f;
  if (!std::isfinite(rate) || rate <= 0.0) return 0.0;
  return std::min(deltaTime * rate, state.length * kMaxLoopsPerFrame);
}

void Animator::Advance(float deltaTime) {
  if (!bound_ || current_.state < 0 || !(deltaTime > 0.0f)) return;
  if (IsInTransition()) {
    previous_.time += StepOf(bound_->states[previous_.state], deltaTime);
    fadeElapsed_ += deltaTime;
    if (fadeElapsed_ >= fadeDuration_) previous_ = {};
  }
  const Compiled::State& state = bound_->states[current_.state];
  const double from = current_.time;
  const double to = from + StepOf(state, deltaTime);
  current_.time = to;
  // Most clips have no events (a crowd runs on them): asked here, that costs no call.
  const bool events = state.clip && !state.clip->events().empty();
  if (events && !FireEvents(state, from, to)) return;
  // A crowd holds its parameters for many frames: in the state where no exit could be taken,
  // with the same values, none can be now, unless an exit waits on the clip's time.
  const bool unchanged = untakenState_ == current_.state && untakenVersion_ == valuesVersion_;
  if (unchanged && !state.timedExits) return;
  TryExits(state, from, to);
}

// Out of line, so that the frames that take no look at the exits (most of a crowd's) pay for
// none of the registers it needs.
[[gnu::noinline]] void Animator::TryExits(const Compiled::State& state, double from, double to) {
  for (const Compiled::Transition& t : bound_->anyState) {
    if (t.destination == current_.state && !t.canTransitionToSelf) continue;
    if (Ready(t, state, from, to)) return Take(t);
  }
  for (const Compiled::Transition& t : state.transitions)
    if (Ready(t, state, from, to)) return Take(t);
  untakenState_ = current_.state;
  untakenVersion_ = valuesVersion_;
}

bool Animator::Ready(const Compiled::Transition& t, const Compiled::State& state, double from,
                     double to) const {
  for (const Compiled::Condition& c : t.conditions)
    if (!Holds(c)) return false;
  if (!t.hasExitTime) return true;
  const double exitAt = static_cast<double>(t.exitTime) * state.length;
  // Strictly past, like an event at that time: both happen in the same frame.
  if (!state.loop || t.exitTime >= 1.0f) return to > exitAt;
  return Passes(exitAt, state.length, true, from, to);
}

bool Animator::Holds(const Compiled::Condition& c) const {
  const Value& v = values_[c.parameter];
  // Most conditions test a bool: they need neither the parameter's type nor a number.
  if (c.mode == AnimatorConditionMode::If) return v.b;
  if (c.mode == AnimatorConditionMode::IfNot) return !v.b;
  const bool isInt = bound_->parameters[c.parameter].type == Type::Int;
  const double value = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
  const double threshold = isInt ? std::round(c.threshold) : c.threshold;
  switch (c.mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      break;
    case AnimatorConditionMode::Greater:
      return value > threshold;
    case AnimatorConditionMode::Less:
      return value < threshold;
    case AnimatorConditionMode::Equals:
      return value == threshold;
    case AnimatorConditionMode::NotEqual:
      return value != threshold;
  }
  return false;
}

void Animator::Take(const Compiled::Transition& t) {
  for (int trigger : t.triggers) values_[trigger].b = false;
  ++valuesVersion_;
  const Playhead left = current_;
  current_ = {t.destination, 0.0};
  previous_ = t.duration > 0.0f ? left : Playhead{};
  fadeDuration_ = t.duration;
  fadeElapsed_ = 0.0f;
}

}  // namespace engine
