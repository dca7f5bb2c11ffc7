#pragma once
// Engine side: the pairs of colliders in touch from one physics step to the next. It works out
// which pairs began touching (collision or trigger enter) and which parted (trigger exit), then
// calls the behaviours on both sides once the step is over.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

namespace engine {

class Behaviour;

class ContactTracker {
 public:
  // Most contacts handed to a behaviour for one pair; four describe any resting face.
  static constexpr size_t kMaxPoints = 4;

  // One side of a contact seen in this step.
  struct Side {
    Collider* collider = nullptr;
    uint32_t id = 0;  // the collider's physicsId
    glm::vec3 point{0.0f};
    glm::vec3 velocity{0.0f};  // of its body at the start of the step
  };

  void BeginStep();
  // normalOnB points from b toward a; time orders contacts within the step (0..1, a swept hit's
  // fraction of the move), so a fast body meets the nearest thing first.
  void Add(const Side& a, const Side& b, const glm::vec3& normalOnB, float separation, float time,
           bool trigger);
  void EndStep();
  // Calls the behaviours. A callback may deactivate or destroy anything: each call first checks
  // that its collider is still in the world as it was when the contact was seen.
  void Dispatch();
  // The collider left the world: its pairs end without an exit, and touching again after it
  // comes back is a fresh enter (as the familiar engines do for deactivated objects).
  void Forget(uint32_t id);

  // As the last step left them (colliders gone since then included).
  size_t touchingCount() const { return pairs_.size(); }

 private:
  struct Pair {
    Ref<Collider> a, b;
    uint32_t idA = 0, idB = 0;
    bool trigger = false;
    bool touching = false;  // as the last step left it
    uint64_t seenStep = 0;  // the last step that saw it
    float time = 1.0f;
    size_t order = 0;
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
    std::vector<ContactPoint> pointsForA;  // on b's surface, normal toward a; for an enter only
  };
  enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
  struct Event {
    Kind kind;
    Pair pair;
  };

  static uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
  }
  void Deliver(const Event& event, bool toA);
  void DropForgotten();
  static std::vector<Ref<Behaviour>> Listeners(Collider& collider);

  // The pairs in touch as the last step left them, and those this step has seen so far. Kept from
  // step to step, so that a crowd's lasting overlaps cost a look-up each instead of a new entry.
  std::unordered_map<uint64_t, Pair> pairs_;
  uint64_t step_ = 0;
  std::vector<uint32_t> forgotten_;  // ids out of the world since the last step
  size_t seenThisStep_ = 0;
  std::vector<Event> events_;
};

}  // namespace engine
