#pragma once
// A controller asset: the parameters, states and transitions of one state machine, built in
// code and shared by every Animator that plays it. Names are resolved once, on first use; a
// transition, condition or speed parameter that names something missing is logged and left out.

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// If/IfNot test bools (If also tests a trigger); Greater, Less, Equals, NotEqual test ints and
// floats against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> motion;  ///< None: an empty 1-second state, no events.
  float speed = 1.0f;                           ///< Playback rate of the clip. [Limit: >= 0]
  std::string speedParameter;  ///< A float parameter multiplied into the speed; empty for none.
};

struct AnimatorStateTransition {
  std::string sourceState;  ///< Empty for a transition from any state.
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;  ///< All must hold.
  bool hasExitTime = false;
  // Normalised time of the source state that must be reached first (1 = the clip played once).
  // On a looping clip a value below 1 is met each time that point of a loop is passed.
  float exitTime = 1.0f;
  float duration = 0.0f;  ///< Seconds of crossfade, for drawing only; the switch is at once.
  bool canTransitionToSelf = false;  ///< Any-state transitions only: may restart the state.

  AnimatorStateTransition& If(std::string parameter);
  AnimatorStateTransition& IfNot(std::string parameter);
  AnimatorStateTransition& Greater(std::string parameter, float threshold);
  AnimatorStateTransition& Less(std::string parameter, float threshold);
  AnimatorStateTransition& Equals(std::string parameter, float threshold);
  AnimatorStateTransition& NotEqual(std::string parameter, float threshold);
  AnimatorStateTransition& ExitTime(float normalisedTime);
  AnimatorStateTransition& Duration(float seconds);
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name) : name_(std::move(name)) {}
  static std::shared_ptr<AnimatorController> Make(std::string name) {
    return std::make_shared<AnimatorController>(std::move(name));
  }

  const std::string& name() const { return name_; }

  // The stable hash of a state name (32-bit FNV-1a), for comparing states without strings.
  static int StringToHash(std::string_view name);

  // Building: finish before the first Animator plays the controller; a change made through a
  // returned reference afterwards is not seen by Animators that already play it.
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddInteger(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
  AnimatorController& AddTrigger(std::string name);

  // The first state added is the default state unless SetDefaultState names another.
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> motion,
                          float speed = 1.0f);
  void SetDefaultState(std::string name);
  // Transitions are tried in the order added: every any-state transition first, then those
  // of the current state.
  AnimatorStateTransition& AddTransition(std::string from, std::string to);
  AnimatorStateTransition& AddAnyStateTransition(std::string to);

  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }

  // ---- the resolved form the Animator plays ----
  struct Compiled {
    struct Condition {
      int parameter;
      AnimatorConditionMode mode;
      float threshold;
    };
    struct Transition {
      int destination;
      std::vector<Condition> conditions;
      std::vector<int> triggers;  // consumed when the transition is taken
      bool hasExitTime;
      float exitTime;
      float duration;
      bool canTransitionToSelf;
    };
    struct State {
      std::string name;
      int nameHash;
      std::shared_ptr<const AnimationClip> clip;
      float length;
      bool loop;
      float speed;
      int speedParameter;  // -1 for none
      std::vector<Transition> transitions;
      // Whether an exit from it (its own or an any-state one) waits on the clip's time.
      bool timedExits = false;
    };
    std::string controllerName;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyState;
    int defaultState = -1;  // -1 when there are no states

    // Inline: every parameter a behaviour sets each frame is found here.
    int FindParameter(std::string_view name) const {
      for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
      return -1;
    }
    int FindState(std::string_view name) const;
  };
  // Resolves on first use and after a change; problems are logged once per resolution.
  std::shared_ptr<const Compiled> compiled() const;

  // True the first time a key is reported for this controller: the Animator logs a bad
  // parameter name once per controller and name, not once per frame.
  bool FirstReport(std::string_view key) const;

 private:
  AnimatorController& AddParameter(AnimatorControllerParameter parameter);
  std::shared_ptr<const Compiled> Compile() const;

  std::string name_;
  std::vector<AnimatorControllerParameter> parameters_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorStateTransition> transitions_;
  std::string defaultState_;
  mutable std::shared_ptr<const Compiled> compiled_;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
