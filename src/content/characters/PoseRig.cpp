#include "content/characters/PoseRig.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/gtc/constants.hpp>

#include "content/characters/CharacterShape.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace content {

namespace {

float Wave(float phase) {
  return std::sin(phase * glm::two_pi<float>());
}
float Fraction(float normalizedTime) {
  // Below 2^23 the whole part of a float that is not negative is its truncation, which is one
  // conversion each way instead of a rounding sequence; from there on every float is whole.
  constexpr float kAllWhole = 8388608.0f;
  if (normalizedTime >= 0.0f && normalizedTime < kAllWhole)
    return normalizedTime - static_cast<float>(static_cast<int32_t>(normalizedTime));
  return normalizedTime - std::floor(normalizedTime);
}
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// Style digit of "Run_3" and "Walk_1"; 0 when there is none.
int StyleOf(std::string_view name) {
  const char last = name.empty() ? '0' : name.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}
bool StartsWith(std::string_view name, std::string_view prefix) {
  return name.substr(0, prefix.size()) == prefix;
}

Pose Idle(float p) {
  Pose pose;
  pose.hipBob = 0.015f * Wave(p);
  pose.armL = pose.armR = -4.0f * Wave(p);
  pose.armSpreadL = pose.armSpreadR = 6.0f;
  return pose;
}

Pose Stride(float p, float legSwing, float bob) {
  Pose pose;
  const float s = Wave(p);
  pose.legL = legSwing * s;
  pose.legR = -legSwing * s;
  pose.hipBob = bob * std::abs(s);
  return pose;
}

Pose Walk(int style, float p, float gait) {
  Pose pose = Stride(p, 18.0f * gait, 0.03f);
  const float s = Wave(p);
  switch (style) {
    case 0:  // arms reaching ahead
      pose.armL = -80.0f + 6.0f * s;
      pose.armR = -80.0f - 6.0f * s;
      break;
    case 1:  // arms swinging loose
      pose.armL = -20.0f * s;
      pose.armR = 20.0f * s;
      break;
    case 2:  // hunched, arms dangling
      pose.torsoLean = 28.0f;
      pose.headPitch = -20.0f;
      pose.armL = pose.armR = -25.0f + 5.0f * s;
      break;
    case 3:  // dragging one leg
      pose.legL = 26.0f * gait * s;
      pose.legR = 4.0f * s;
      pose.torsoTwist = 8.0f * s;
      pose.armL = -30.0f;
      break;
    default:  // arms raised, swaying
      pose.armL = pose.armR = -150.0f + 10.0f * s;
      pose.torsoTwist = 10.0f * s;
      break;
  }
  return pose;
}

Pose Run(int style, float p, float gait) {
  Pose pose = Stride(p, 42.0f * gait, 0.07f);
  const float s = Wave(p);
  pose.torsoLean = 12.0f;
  switch (style) {
    case 0:  // arms stretched at the prey
      pose.armL = -95.0f + 10.0f * s;
      pose.armR = -95.0f - 10.0f * s;
      break;
    case 1:  // sprinting
      pose.armL = -45.0f * s;
      pose.armR = 45.0f * s;
      break;
    case 2:  // bent low, arms trailing
      pose.torsoLean = 38.0f;
      pose.headPitch = -30.0f;
      pose.armL = pose.armR = 45.0f;
      break;
    case 3:  // arms flung wide
      pose.armSpreadL = pose.armSpreadR = 65.0f;
      pose.armL = -30.0f * s;
      pose.armR = 30.0f * s;
      break;
    default:  // bounding
      pose.hipBob = 0.16f * std::abs(s);
      pose.legL = pose.legR = 28.0f * gait * s;
      pose.armL = pose.armR = -60.0f - 30.0f * s;
      break;
  }
  return pose;
}

// Wind up with both arms overhead, slam them down at the strike, recover.
Pose Attack(float p) {
  Pose pose;
  const float windUp = 0.4f, strikeEnd = 0.58f;
  float arms = 0.0f, lean = 0.0f;
  if (p < windUp) {
    const float t = Smooth(p / windUp);
    arms = -70.0f - 95.0f * t;
    lean = -12.0f * t;
  } else if (p < strikeEnd) {
    const float t = Smooth((p - windUp) / (strikeEnd - windUp));
    arms = -165.0f + 140.0f * t;
    lean = -12.0f + 40.0f * t;
  } else {
    const float t = Smooth((p - strikeEnd) / (1.0f - strikeEnd));
    arms = -25.0f - 45.0f * t;
    lean = 28.0f - 28.0f * t;
  }
  pose.armL = pose.armR = arms;
  pose.torsoLean = lean;
  pose.legL = -12.0f;
  pose.legR = 14.0f;
  return pose;
}

// The upper body jolts back; the legs keep doing what they did.
Pose Flinch(Pose legs, float p) {
  const float j = std::sin(std::clamp(p, 0.0f, 1.0f) * glm::pi<float>());
  legs.torsoLean = -24.0f * j;
  legs.headPitch = -22.0f * j;
  legs.armSpreadL = legs.armSpreadR = 35.0f * j;
  legs.armL = legs.armR = -20.0f * j;
  return legs;
}

// Falling onto the back about the feet, arms thrown out.
Pose Death(float p) {
  Pose pose;
  const float t = Smooth(std::min(p, 1.0f));
  pose.bodyPitch = -88.0f * t;
  pose.armSpreadL = pose.armSpreadR = 70.0f * t;
  pose.armL = pose.armR = -40.0f * t;
  pose.headPitch = -15.0f * t;
  pose.legSpreadL = pose.legSpreadR = 12.0f * t;
  return pose;
}

Pose Limp() {
  Pose pose;
  pose.armSpreadL = 75.0f;
  pose.armSpreadR = 55.0f;
  pose.armL = -35.0f;
  pose.armR = 20.0f;
  pose.legSpreadL = pose.legSpreadR = 14.0f;
  pose.legL = -10.0f;
  pose.headPitch = 25.0f;
  pose.torsoTwist = 12.0f;
  return pose;
}

Pose Writhe(float p) {
  Pose pose = Limp();
  pose.armL = -60.0f + 55.0f * Wave(p * 2.0f);
  pose.armR = -60.0f - 55.0f * Wave(p * 2.0f + 0.25f);
  pose.legL = 30.0f * Wave(p);
  pose.legR = -30.0f * Wave(p);
  pose.torsoTwist = 20.0f * Wave(p);
  pose.headPitch = 15.0f * Wave(p * 3.0f);
  return pose;
}

float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}

}  // namespace

Pose Pose::Lerp(const Pose& a, const Pose& b, float t) {
  Pose r;
  r.bodyPitch = Mix(a.bodyPitch, b.bodyPitch, t);
  r.hipBob = Mix(a.hipBob, b.hipBob, t);
  r.torsoLean = Mix(a.torsoLean, b.torsoLean, t);
  r.torsoTwist = Mix(a.torsoTwist, b.torsoTwist, t);
  r.headPitch = Mix(a.headPitch, b.headPitch, t);
  r.armL = Mix(a.armL, b.armL, t);
  r.armR = Mix(a.armR, b.armR, t);
  r.armSpreadL = Mix(a.armSpreadL, b.armSpreadL, t);
  r.armSpreadR = Mix(a.armSpreadR, b.armSpreadR, t);
  r.legL = Mix(a.legL, b.legL, t);
  r.legR = Mix(a.legR, b.legR, t);
  r.legSpreadL = Mix(a.legSpreadL, b.legSpreadL, t);
  r.legSpreadR = Mix(a.legSpreadR, b.legSpreadR, t);
  return r;
}

void PoseRig::Bind(engine::Animator& a, engine::SceneObject& b, const CharacterRig& rig) {
  animator = a;
  body = b;
  hips = rig.hips;
  torso = rig.torso;
  head = rig.head;
  armL = rig.armL;
  armR = rig.armR;
  legL = rig.legL;
  legR = rig.legR;
}

Pose PoseRig::PoseOf(const engine::AnimatorStateInfo& state) const {
  // Made straight in the slot it is given back in: a pose is thirteen floats, and building it
  // apart and copying it over cost a crowd's every posed figure.
  bool lying = false;
  Pose pose = Motion(state, lying);
  if (armed && !lying) {
    pose.armL = pose.armR = -85.0f + 0.3f * pose.hipBob * 100.0f;
    pose.armSpreadL = pose.armSpreadR = -12.0f;
  }
  return pose;
}

Pose PoseRig::Motion(const engine::AnimatorStateInfo& state, bool& lying) const {
  const std::string_view name = state.name;
  const float p =
      state.loop ? Fraction(state.normalizedTime) : std::min(state.normalizedTime, 1.0f);
  if (StartsWith(name, "Walk")) return Walk(StyleOf(name), p, gait);
  if (name == "Run_FWD") return Legs(true);
  if (StartsWith(name, "Run")) return Run(StyleOf(name), p, gait);
  if (name == "Attack") return Attack(p);
  if (name == "GetHit") {
    // Monsters run on "Run", the fighter on "Run_FWD"; each controller has only its own.
    const bool running = animator && (animator->IsSet(run_) || animator->IsSet(runForward_));
    return Flinch(Legs(running), p);
  }
  if (name == "Death") {
    lying = true;
    return Death(p);
  }
  if (name == "Writhe") {
    lying = true;
    return Writhe(p);
  }
  if (name == "Shoot") return Legs(animator && animator->IsSet(runForward_));
  if (name == "Idle") return Legs(false);
  return Idle(p);
}

float PoseRig::Phase(float seconds) const {
  return seconds > 0.0f ? Fraction(clock_ / seconds) : 0.0f;
}

Pose PoseRig::Legs(bool running) const {
  return running ? Run(1, Phase(strideSeconds), gait) : Idle(Phase(breathSeconds));
}

Pose PoseRig::Current() const {
  // Looked up once: each look through the reference asks whether its target still lives.
  const engine::Animator* a = animator.get();
  if (!a || !a->isActiveAndEnabled()) return Limp();
  // Out of a transition the state's pose is given straight back, with no copy on the way.
  if (!a->IsInTransition()) return PoseOf(a->GetCurrentAnimatorStateInfo());
  const Pose now = PoseOf(a->GetCurrentAnimatorStateInfo());
  const Pose before = PoseOf(a->GetPreviousAnimatorStateInfo());
  return Pose::Lerp(before, now, a->transitionWeight());
}

void PoseRig::LateUpdate() {
  clock_ += engine::Time::deltaTime();
  if (Unseen()) return;
  Apply(Current());
}

namespace {
// The sphere round a figure's middle that may not be in view for its pose to rest, in figure
// heights: it holds the figure with its arms raised and the shadow the arena's sun throws from
// 50 degrees up (0.84 of the height along the ground, 0.98 from the middle), with room for a
// camera that moves later in the frame.
constexpr float kUnseenReach = 1.5f;
// Frames a figure found in view is posed before the view is asked again: leaving it a little
// late costs only the poses, coming into it is asked every frame.
constexpr int kSeenFrames = 4;

// The largest stretch of a figure's size in the world: its parent's scale, fresh once its
// position has been read, times its own.
float WorldStretch(const engine::Transform& t) {
  glm::vec3 s = t.localScale();
  if (const engine::Transform* p = t.parent()) s *= p->lossyScale();
  return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}
}  // namespace

bool PoseRig::Unseen() {
  // Until a first pose is given the limbs hold none of ours.
  if (!restsUnseen || !limbsOnlyOurs || !holding_) return false;
  if (seenFrames_ > 0) {
    --seenFrames_;
    return false;
  }
  const engine::Camera* view = engine::Camera::active();
  if (!view) return false;
  const glm::vec3 feet = transform().position();
  const float size = height * WorldStretch(transform());
  if (!view->MaySee(feet + glm::vec3(0.0f, size * 0.5f, 0.0f), size * kUnseenReach)) return true;
  seenFrames_ = kSeenFrames - 1;
  return false;
}

namespace {

// Half-angle cosine and sine of a turn in degrees.
glm::vec2 Half(float degrees) {
  const float half = glm::radians(degrees) * 0.5f;
  // No turn, as most of a crowd's limbs have about Z: the cosine and sine of ±0 are 1 and ±0.
  if (half == 0.0f) return {1.0f, half};
  return {std::cos(half), std::sin(half)};
}

// A turn about X, and the products of a turn about Z or Y with one about X after it, written
// out: the zeros of the axis-aligned factors drop out of the quaternion product, which gives
// the same values. Always inlined: each limb's call cost about a third of its turn.
[[gnu::always_inline]] inline glm::quat AboutZThenX(glm::vec2 angles) {
  const glm::vec2 z = Half(angles.x), x = Half(angles.y);
  return {z.x * x.x, z.x * x.y, z.y * x.y, z.y * x.x};
}
[[gnu::always_inline]] inline glm::quat AboutYThenX(glm::vec2 angles) {
  const glm::vec2 y = Half(angles.x), x = Half(angles.y);
  return {y.x * x.x, y.x * x.y, y.y * x.x, -(y.y * x.y)};
}

// 1 or -1 when b is a or its opposite, bit for bit; else 0.
float SignBetween(float a, float b) {
  const uint32_t x = std::bit_cast<uint32_t>(a), y = std::bit_cast<uint32_t>(b);
  if (x == y) return 1.0f;
  return (x ^ y) == 0x80000000u ? -1.0f : 0.0f;
}

// The Z-then-X turn of angles whose parts are those of `of`'s angles, each the same or its
// opposite (the signs): the math library's cosine of a turn and of its opposite are the same
// and its sine changes sign only, so the quaternion's parts only change sign. Normalising
// squares the parts and scales each by the same factor, so the mirror of a normalised turn is
// the normalised mirror, bit for bit.
std::optional<glm::quat> Mirrored(const glm::quat& of, float zSign, float xSign) {
  if (zSign == 0.0f || xSign == 0.0f) return std::nullopt;
  return glm::quat(of.w, xSign * of.x, zSign * xSign * of.y, zSign * of.z);
}

}  // namespace

// Equal bits are the common case and the cheaper test; +0 against -0 still holds.
bool PoseRig::Holds(bool steady, glm::vec2& held, glm::vec2 angles) {
  const bool same =
      std::bit_cast<uint64_t>(held) == std::bit_cast<uint64_t>(angles) || held == angles;
  if (steady && same) return true;
  held = angles;
  return false;
}

// Always inlined: giving back the turn made it a call of its own for every limb.
template <glm::quat (*turn)(glm::vec2)>
[[gnu::always_inline]] inline const engine::Transform* PoseRig::Turn(
    bool steady, const engine::Ref<engine::SceneObject>& part, glm::vec2& held, glm::vec2 angles) {
  if (Holds(steady, held, angles)) return nullptr;
  engine::SceneObject* p = part.get();
  if (!p) return nullptr;
  p->transform().SetLocalRotation(turn(angles));
  return &p->transform();
}

// The legs of a stride, and the arms of a sprint, swing by opposite angles; a gun held in both
// hands turns the arms by the same angle, spread to opposite sides.
// Always inlined, as the left limb's turn is.
[[gnu::always_inline]] inline void PoseRig::TurnRight(bool steady,
                                                      const engine::Ref<engine::SceneObject>& part,
                                                      glm::vec2& held, glm::vec2 angles,
                                                      glm::vec2 leftAngles,
                                                      const engine::Transform* left) {
  if (Holds(steady, held, angles)) return;
  engine::SceneObject* p = part.get();
  if (!p) return;
  if (left) {
    const std::optional<glm::quat> q =
        Mirrored(left->localRotation(), SignBetween(leftAngles.x, angles.x),
                 SignBetween(leftAngles.y, angles.y));
    if (q) return p->transform().SetNormalizedLocalRotation(*q);
  }
  p->transform().SetLocalRotation(AboutZThenX(angles));
}

void PoseRig::Apply(const Pose& pose) {
  // Read once: the turns below write through pointers the compiler cannot tell from these.
  const bool steady = limbsOnlyOurs && holding_;
  // A single turn about X is the Z-then-X one with no Z turn, value for value.
  Turn<AboutZThenX>(steady, body, held_[0], {0.0f, pose.bodyPitch});
  glm::vec2 hipAt(0.0f, hipHeight + pose.hipBob);
  if (!Holds(steady, heldHips_, hipAt))
    if (engine::SceneObject* h = hips.get()) h->transform().SetLocalPosition({0, hipAt.y, 0});
  Turn<AboutYThenX>(steady, torso, held_[1], {pose.torsoTwist, hunch + pose.torsoLean});
  Turn<AboutZThenX>(steady, head, held_[2],
                    {0.0f, pose.headPitch - (hunch + pose.torsoLean) * 0.5f});
  // Spreading turns the left limbs about -Z and the right ones about +Z, both outward.
  const glm::vec2 armLeft(-pose.armSpreadL, pose.armL), legLeft(-pose.legSpreadL, pose.legL);
  const engine::Transform* armTurned = Turn<AboutZThenX>(steady, armL, held_[3], armLeft);
  TurnRight(steady, armR, held_[4], {pose.armSpreadR, pose.armR}, armLeft, armTurned);
  const engine::Transform* legTurned = Turn<AboutZThenX>(steady, legL, held_[5], legLeft);
  TurnRight(steady, legR, held_[6], {pose.legSpreadR, pose.legR}, legLeft, legTurned);
  holding_ = true;
}

}  // namespace content
