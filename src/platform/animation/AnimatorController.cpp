/*
 * Turns the parameters, states and transitions gathered by the building calls into a Compiled
 * form, where names have become indices into its lists. compiled() runs a Compiler over the
 * gathered lists when no cached result exists, and the building calls drop that cache. The
 * Compiler's passes depend on their order: states look up parameters, transitions look up both,
 * and the last two passes read the finished states and transitions. An entry that cannot be
 * resolved is logged and either skipped or given a fallback, so compiling still yields a result.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/core/Log.h"

namespace engine {

namespace {

// A state without a clip still takes time, so exit-time transitions out of it work.
constexpr float kEmptyStateLength = 1.0f;  // seconds

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

const char* TypeName(Type type) {
  switch (type) {
    case Type::Float:
      return "float";
    case Type::Int:
      return "int";
    case Type::Bool:
      return "bool";
    case Type::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enum. With no default case, a compiler can warn when a new
  // type is missing above.
  return "?";
}

const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::If:
      return "If";
    case Mode::IfNot:
      return "IfNot";
    case Mode::Greater:
      return "Greater";
    case Mode::Less:
      return "Less";
    case Mode::Equals:
      return "Equals";
    case Mode::NotEqual:
      return "NotEqual";
  }
  return "?";
}

// Decides which tests a parameter type accepts: a bool takes If and IfNot, a trigger only If, an
// int the four comparisons, and a float only Greater and Less, so Equals on a float costs the
// whole transition.
bool ModeFits(Mode mode, Type type) {
  const bool truthTest = mode == Mode::If || mode == Mode::IfNot;
  switch (type) {
    case Type::Bool:
      return truthTest;
    case Type::Trigger:
      return mode == Mode::If;
    case Type::Float:
      return !truthTest && mode != Mode::Equals && mode != Mode::NotEqual;
    case Type::Int:
      return !truthTest;
  }
  return false;
}

// Fills one Compiled in place, a pass at a time. It keeps references to the name and the output,
// so both must outlive it, and it expects the output to start empty.
class Compiler {
 public:
  Compiler(const std::string& controller, AnimatorController::Compiled& out)
      : controller_(controller), out_(out) {}

  void Problem(const std::string& what) {
    Log::Line("AnimatorController '" + controller_ + "': " + what);
  }

  // The position in the output list becomes the parameter's index, so skipped duplicates leave no
  // gap: declaring a, b, a, c gives a 0, b 1 and c 2.
  void Parameters(const std::vector<AnimatorControllerParameter>& parameters) {
    for (const auto& p : parameters) {
      if (out_.FindParameter(p.name) >= 0) {
        Problem("parameter '" + p.name + "' is declared twice; the second is ignored");
        continue;
      }
      out_.parameters.push_back(p);
    }
  }

  // Needs Parameters to have run, because State resolves the speed parameter to an index.
  // Transitions are attached later, once every possible destination has its index.
  void States(const std::deque<AnimatorState>& states) {
    for (const auto& s : states) {
      if (out_.FindState(s.name) >= 0) {
        Problem("state '" + s.name + "' is declared twice; the second is ignored");
        continue;
      }
      out_.states.push_back(State(s));
    }
  }

  void Transitions(const std::deque<AnimatorStateTransition>& transitions) {
    for (const auto& t : transitions) {
      const std::string label = "transition " +
                                (t.sourceState.empty() ? std::string("AnyState") : t.sourceState) +
                                " -> " + t.destinationState;
      // Points into out_.states, which is safe because no state is added during this pass; growing
      // that vector here would leave the pointer dangling.
      std::vector<AnimatorController::Compiled::Transition>* list = &out_.anyState;
      if (!t.sourceState.empty()) {
        const int source = out_.FindState(t.sourceState);
        if (source < 0) {
          Problem(label + ": no state '" + t.sourceState + "'; the transition is ignored");
          continue;
        }
        list = &out_.states[source].transitions;
      }
      // Appending keeps the order in which transitions were added, within the any-state list and
      // within each state's own.
      if (auto compiled = Transition(t, label)) list->push_back(std::move(*compiled));
    }
  }

  // One any-state transition with an exit time marks every state, since it can leave from each of
  // them. Runs after Transitions, or the lists it scans would still be empty.
  void TimedExits() {
    auto timed = [](const AnimatorController::Compiled::Transition& t) { return t.hasExitTime; };
    const bool anyTimed = std::any_of(out_.anyState.begin(), out_.anyState.end(), timed);
    for (auto& state : out_.states)
      state.timedExits =
          anyTimed || std::any_of(state.transitions.begin(), state.transitions.end(), timed);
  }

  // Without states the index stays -1. Otherwise it starts at 0, the first state added, and moves
  // only if the given name is found.
  void DefaultState(const std::string& name) {
    if (out_.states.empty()) return;
    out_.defaultState = 0;
    if (name.empty()) return;
    const int found = out_.FindState(name);
    if (found >= 0) {
      out_.defaultState = found;
      return;
    }
    Problem("default state '" + name + "' does not exist; using '" + out_.states[0].name + "'");
  }

 private:
  AnimatorController::Compiled::State State(const AnimatorState& s) {
    AnimatorController::Compiled::State state;
    state.name = s.name;
    state.nameHash = AnimatorController::StringToHash(s.name);
    state.clip = s.motion;
    state.length = s.motion ? s.motion->length() : kEmptyStateLength;
    state.loop = s.motion && s.motion->isLooping();
    state.speed = s.speed;
    // The finite test is needed besides the sign test: NaN compares false with everything and
    // would slip past speed < 0. A speed of -1 becomes 0, which is logged with the value given.
    if (!std::isfinite(state.speed) || state.speed < 0.0f) {
      Problem("state '" + s.name + "' has speed " + std::to_string(s.speed) +
              "; speeds are >= 0, using 0");
      state.speed = 0.0f;
    }
    // The field has no default value, so it is set to none before the early returns below.
    state.speedParameter = -1;
    if (s.speedParameter.empty()) return state;
    const int p = out_.FindParameter(s.speedParameter);
    if (p < 0 || out_.parameters[p].type != Type::Float) {
      Problem("state '" + s.name + "': speed parameter '" + s.speedParameter +
              "' is not a float parameter; it is ignored");
      return state;
    }
    state.speedParameter = p;
    return state;
  }

  // Gives nothing at the first name or mode that fails. The whole transition goes, not just the
  // bad condition, because with one test fewer it could fire when it was not meant to.
  std::optional<AnimatorController::Compiled::Transition> Transition(
      const AnimatorStateTransition& t, const std::string& label) {
    AnimatorController::Compiled::Transition out;
    out.destination = out_.FindState(t.destinationState);
    if (out.destination < 0) {
      Problem(label + ": no state '" + t.destinationState + "'; the transition is ignored");
      return std::nullopt;
    }
    for (const auto& c : t.conditions) {
      const int p = out_.FindParameter(c.parameter);
      if (p < 0) {
        Problem(label + ": no parameter '" + c.parameter + "'; the transition is ignored");
        return std::nullopt;
      }
      const Type type = out_.parameters[p].type;
      if (!ModeFits(c.mode, type)) {
        Problem(label + ": condition " + ModeName(c.mode) + " does not apply to the " +
                TypeName(type) + " parameter '" + c.parameter + "'; the transition is ignored");
        return std::nullopt;
      }
      out.conditions.push_back({p, c.mode, c.threshold});
      // Listed apart from the conditions so that taking the transition can consume its triggers
      // without searching for them.
      if (type == Type::Trigger) out.triggers.push_back(p);
    }
    if (t.conditions.empty() && !t.hasExitTime) {
      Problem(label +
              ": has neither conditions nor an exit time and would fire every frame;"
              " the transition is ignored");
      return std::nullopt;
    }
    out.hasExitTime = t.hasExitTime;
    // Negative times become 0 and a value that is not finite becomes 1, one full play. Values
    // above 1 stay: -0.5 gives 0, 2.5 stays 2.5.
    out.exitTime = std::isfinite(t.exitTime) ? std::max(t.exitTime, 0.0f) : 1.0f;
    out.duration = std::isfinite(t.duration) ? std::max(t.duration, 0.0f) : 0.0f;
    out.canTransitionToSelf = t.canTransitionToSelf;
    return out;
  }

  const std::string& controller_;
  AnimatorController::Compiled& out_;
};

}  // namespace

// ---------------------------------------------------------------- transitions

AnimatorStateTransition& AnimatorStateTransition::If(std::string parameter) {
  // Only stores the name, as the other condition calls do; whether it exists and suits the mode is
  // checked when the controller is compiled.
  conditions.push_back({Mode::If, std::move(parameter), 0.0f});
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string parameter) {
  conditions.push_back({Mode::IfNot, std::move(parameter), 0.0f});
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string parameter, float threshold) {
  conditions.push_back({Mode::Greater, std::move(parameter), threshold});
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string parameter, float threshold) {
  conditions.push_back({Mode::Less, std::move(parameter), threshold});
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string parameter, float threshold) {
  conditions.push_back({Mode::Equals, std::move(parameter), threshold});
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string parameter, float threshold) {
  conditions.push_back({Mode::NotEqual, std::move(parameter), threshold});
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalisedTime) {
  // Setting the time also switches it on, which lets a transition without conditions pass the
  // compile check.
  hasExitTime = true;
  exitTime = normalisedTime;
  return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
  duration = seconds;
  return *this;
}

// ---------------------------------------------------------------- the asset

int AnimatorController::StringToHash(std::string_view name) {
  // Unsigned, so the multiplication wraps modulo 2^32 instead of overflowing; the final cast can
  // therefore give a negative int.
  uint32_t hash = 2166136261u;
  // Bytes are read as unsigned, so characters above 127 hash alike whether or not the platform's
  // char is signed.
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// All four typed Add calls end here, so the cached form is dropped in one place. Whoever still
// holds the old form keeps it unchanged.
AnimatorController& AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
  parameters_.push_back(std::move(parameter));
  compiled_.reset();
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorControllerParameter p{std::move(name), Type::Bool};
  p.defaultBool = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInteger(std::string name, int defaultValue) {
  AnimatorControllerParameter p{std::move(name), Type::Int};
  p.defaultInt = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorControllerParameter p{std::move(name), Type::Float};
  p.defaultFloat = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter({std::move(name), Type::Trigger});
}

AnimatorState& AnimatorController::AddState(std::string name,
                                            std::shared_ptr<const AnimationClip> motion,
                                            float speed) {
  compiled_.reset();
  // A deque keeps references to its elements valid when it grows at the end, so states returned
  // earlier can still be edited after this.
  states_.push_back(AnimatorState{std::move(name), std::move(motion), speed, {}});
  return states_.back();
}

void AnimatorController::SetDefaultState(std::string name) {
  compiled_.reset();
  defaultState_ = std::move(name);
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  compiled_.reset();
  AnimatorStateTransition t;
  t.sourceState = std::move(from);
  t.destinationState = std::move(to);
  // The deque keeps earlier returned transitions valid here too, so their conditions can be added
  // in any order.
  transitions_.push_back(std::move(t));
  return transitions_.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  // The empty source name is what Compiler::Transitions reads as any state.
  return AddTransition({}, std::move(to));
}

// Calls with no building call between them return the same object. Editing a state or transition
// through its reference does not clear the cache.
std::shared_ptr<const AnimatorController::Compiled> AnimatorController::compiled() const {
  if (!compiled_) compiled_ = Compile();
  return compiled_;
}

std::shared_ptr<const AnimatorController::Compiled> AnimatorController::Compile() const {
  auto out = std::make_shared<Compiled>();
  out->controllerName = name_;
  Compiler compiler(name_, *out);
  compiler.Parameters(parameters_);
  compiler.States(states_);
  compiler.Transitions(transitions_);
  compiler.TimedExits();
  compiler.DefaultState(defaultState_);
  // Such a controller is still returned, with a default state of -1, so a reader must check that
  // index before using it.
  if (out->states.empty()) compiler.Problem("has no states; its Animators stand still");
  return out;
}

// The set compares string views directly, so a repeated key is found without building a string;
// only a new key is copied. Recompiling does not clear the set.
bool AnimatorController::FirstReport(std::string_view key) const {
  if (reported_.find(key) != reported_.end()) return false;
  reported_.emplace(key);
  return true;
}

// Returns the first exact match or -1. The Compiler also calls it while the list is filling, to
// catch duplicates.
int AnimatorController::Compiled::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
