#pragma once
// The animation controller on a scene object: plays a controller asset's state machine from
// its parameters, and raises the clips' events to handlers that behaviours register here.
//
// Each frame (the animation phase, after navigation and before LateUpdate) the current state
// advances by the whole frame time and its events up to the new time fire; then at most one
// transition is taken, and the new state starts at its time 0 on the next frame. The rest of
// a frame in which a transition is taken is not carried into the new state. An Animator moves
// only in an engine that has an AnimationSystem; its parameters work either way.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class AnimationSystem;
class Behaviour;

// Where a state is, for drawing its pose and for tests.
struct AnimatorStateInfo {
  std::string_view name;  ///< Valid while the Animator keeps its controller.
  int shortNameHash = 0;  ///< AnimatorController::StringToHash(name)
  // Clip time over clip length. Keeps counting past 1: its whole part is the number of loops
  // played (a clip that does not loop holds its last pose from 1 on).
  float normalizedTime = 0.0f;
  float length = 0.0f;  ///< Seconds of the state's clip.
  bool loop = false;
  const AnimationClip* clip = nullptr;  ///< None for an empty state.
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
 public:
  using EventHandler = std::function<void()>;

  // A parameter's name that remembers where the Animator it was last used on keeps it: a
  // behaviour setting the same parameter every frame skips the search by name. The place is
  // found again whenever it meets another Animator or another controller.
  class Parameter {
   public:
    explicit Parameter(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

   private:
    friend class Animator;
    std::string name_;
    mutable std::uint64_t binding_ = 0;  // the Animator::binding_ the index was found under
    mutable int index_ = -1;
  };

  float speed = 1.0f;  ///< Multiplies every state's speed. [Limit: >= 0; below is treated as 0]
  // False: switching the object or this component off returns the Animator to its
  // controller's default state and parameter defaults, as a pooled object expects when it is
  // handed out again. True: it keeps its state and time and goes on from there.
  bool keepAnimatorStateOnDisable = false;

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
    return controller_;
  }
  // A different controller takes over at once: its parameter defaults, its default state at
  // time 0. Setting the controller that is already playing changes nothing.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  // Parameters by name. A name the controller lacks, or of another type, is logged once per
  // controller and name and otherwise ignored (getters then return false / 0).
  void SetBool(std::string_view name, bool value);
  void SetBool(const Parameter& parameter, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // Stays set until a transition that tests it is taken (which clears it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // Whether the controller has this parameter and it is a set bool; a name it lacks is not
  // logged (one drawing code shared by controllers asks after another's parameters).
  bool IsSet(const Parameter& parameter) const;
  // Where the parameters stand: two equal marks mean no value and no state changed between
  // them, and no two bindings of any Animators share a mark. A behaviour that set parameters
  // under a mark knows they still hold while the mark does, so setting them again is nothing.
  struct ValuesMark {
    std::uint64_t binding = 0;
    unsigned version = 0;
    bool operator==(const ValuesMark&) const = default;
  };
  ValuesMark valuesMark() const { return {binding_, valuesVersion_}; }

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  std::string_view currentStateName() const { return GetCurrentAnimatorStateInfo().name; }
  bool IsInState(std::string_view stateName) const;
  // Jumps to a state at once (a normalised time into it), without a transition. An unknown
  // state is logged once and ignored.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);
  // Parameter defaults and the default state at time 0.
  void Rebind();

  // While a transition with a duration fades, the state it left keeps playing (without
  // events) for drawing: blend the previous pose with weight 1 - transitionWeight().
  bool IsInTransition() const { return previous_.state >= 0; }
  AnimatorStateInfo GetPreviousAnimatorStateInfo() const;
  float transitionWeight() const;

  // A clip event calls every handler registered under its name, in the order registered.
  // A handler is called only while its owner exists: one of a destroyed behaviour never runs.
  // A relay registers in Awake and removes its handlers in OnDestroy.
  void AddEventHandler(std::string eventName, Behaviour& owner, EventHandler handler);
  void RemoveEventHandlers(const Behaviour& owner);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  using Compiled = AnimatorController::Compiled;
  using Type = AnimatorControllerParameterType;

  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  struct Playhead {
    int state = -1;
    double time = 0.0;  // clip seconds since the state was entered
  };
  struct Handler {
    std::string eventName;
    Ref<Behaviour> owner;
    EventHandler call;
  };

  // One frame of the state machine; called by the AnimationSystem.
  void Advance(float deltaTime);
  double StepOf(const Compiled::State& state, float deltaTime) const;
  // Takes the first exit from the state that is ready after its time went from `from` to `to`.
  void TryExits(const Compiled::State& state, double from, double to);
  // Fires the events between from (included) and to (excluded); false when a handler changed
  // the Animator (controller, state, switched off) so the frame must not go on.
  bool FireEvents(const Compiled::State& state, double from, double to);
  bool Fire(const std::string& eventName, unsigned generation);
  bool Ready(const Compiled::Transition& t, const Compiled::State& state, double from,
             double to) const;
  bool Holds(const Compiled::Condition& c) const;
  void Take(const Compiled::Transition& t);
  void Enter(int state, double time);
  AnimatorStateInfo InfoOf(const Playhead& playhead) const;

  // Index of a parameter of the wanted type, or -1 after logging the problem once.
  int Lookup(std::string_view name, Type wanted) const;
  int Lookup(const Parameter& parameter, Type wanted) const;
  void ReportMiss(std::string_view name, Type wanted, int index) const;
  void Report(const std::string& key, const std::string& line) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const Compiled> bound_;
  // Unique to this Animator and its bound controller, across all Animators; 0 while unbound.
  std::uint64_t binding_ = 0;
  std::vector<Value> values_;
  Playhead current_;
  Playhead previous_;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  unsigned generation_ = 0;  // changes whenever the state is replaced from outside a frame
  // Changes with every parameter value and every state entered; with untakenState_, where and
  // with what values no exit could be taken at the last try.
  unsigned valuesVersion_ = 0;
  unsigned untakenVersion_ = 0;
  int untakenState_ = -1;
  std::vector<Handler> handlers_;
  AnimationSystem* system_ = nullptr;
  mutable std::set<std::string, std::less<>> reportedWithoutController_;
};

}  // namespace engine
