#pragma once
// Turns a primitive character's limbs into the pose of its Animator's state: the state's name
// picks the motion, its normalised time the moment in it, and a transition blends the two
// states' poses. With the Animator switched off the character lies limp (a ragdoll body).

#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
struct AnimatorStateInfo;
}  // namespace engine

namespace content {

struct CharacterRig;

// Limb angles in degrees (negative X swings a limb forward) and offsets in world units.
struct Pose {
  float bodyPitch = 0.0f;  // the whole body about its feet; -90 lies on its back
  float hipBob = 0.0f;
  float torsoLean = 0.0f;
  float torsoTwist = 0.0f;
  float headPitch = 0.0f;
  float armL = 0.0f, armR = 0.0f;
  float armSpreadL = 0.0f, armSpreadR = 0.0f;  // outward from the body
  float legL = 0.0f, legR = 0.0f;
  float legSpreadL = 0.0f, legSpreadR = 0.0f;

  static Pose Lerp(const Pose& a, const Pose& b, float t);
};

class PoseRig : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> body;  // turned as a whole by bodyPitch
  engine::Ref<engine::SceneObject> hips, torso, head, armL, armR, legL, legR;
  float hipHeight = 0.85f;  // the hips' rest height, world units
  float hunch = 0.0f;       // rest forward lean of the upper body, degrees
  float gait = 1.0f;        // stride size; heavy kinds take shorter ones
  bool armed = false;       // holds a gun: arms stay forward unless dead
  // Seconds of one stride of "Run_FWD" and of one breath of "Idle". These two keep their own
  // clock, and a shot or a flinch shows the same legs on it: a fighter that opens fire on the
  // run strides on instead of jumping to the shot clip's start and pedalling at its pace.
  float strideSeconds = 0.6f;
  float breathSeconds = 2.0f;
  // Nothing but this turns the figure's limbs (monsters, teammates and corpses; not the human
  // fighter, whose aim turns its spine and arm again after the pose): a limb whose angles are
  // those it already holds is left alone, so a crowd's unmoving limbs cost nothing.
  bool limbsOnlyOurs = false;
  // Nothing but the drawing reads the limbs (monsters: their colliders, strikes and ragdolls go
  // by the root): with limbsOnlyOurs, the pose is left as it is while neither the figure nor its
  // shadow can be in the drawn camera's view, and made afresh, the same, once it may be.
  bool restsUnseen = false;
  float height = 1.9f;  // standing, world units at scale one: how far it and its shadow reach

  void Bind(engine::Animator& animator, engine::SceneObject& body, const CharacterRig& rig);

  // The pose of one state at one point of its clip; the bools fill in what a state leaves open
  // (a flinch keeps the legs running).
  Pose PoseOf(const engine::AnimatorStateInfo& state) const;
  Pose Current() const;

 protected:
  void LateUpdate() override;

 private:
  // The state's own motion; lying tells a fall or a writhe, whose arms no gun holds.
  Pose Motion(const engine::AnimatorStateInfo& state, bool& lying) const;
  void Apply(const Pose& pose);
  bool Unseen();
  // Whether the limb already holds these angles (when steady: limbsOnlyOurs, and a pose was
  // applied before); else they become held.
  static bool Holds(bool steady, glm::vec2& held, glm::vec2 angles);
  // Gives the transform it turned, if it turned one.
  template <glm::quat (*turn)(glm::vec2)>
  static const engine::Transform* Turn(bool steady, const engine::Ref<engine::SceneObject>& part,
                                       glm::vec2& held, glm::vec2 angles);
  // A right limb, from the turn just given its left one (left) where their angles mirror each
  // other.
  static void TurnRight(bool steady, const engine::Ref<engine::SceneObject>& part, glm::vec2& held,
                        glm::vec2 angles, glm::vec2 leftAngles, const engine::Transform* left);
  // Where the fighter's stride or breath is: a fraction of the period, from the own clock.
  float Phase(float seconds) const;
  Pose Legs(bool running) const;

  float clock_ = 0.0f;  // seconds of game time shown so far
  // The bools a flinch or a shot keeps the legs running on, each found once per controller.
  engine::Animator::Parameter run_{"Run"}, runForward_{"Run_FWD"};
  // The angles each limb was last given (body, torso, head, arms, legs) and the hips' place,
  // once a pose has been applied (holding_).
  std::array<glm::vec2, 7> held_{};
  glm::vec2 heldHips_{0.0f};
  bool holding_ = false;
  int seenFrames_ = 0;  // frames it goes on being posed before the view is asked again
};

}  // namespace content
