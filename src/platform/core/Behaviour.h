#pragma once
// A behaviour: a component that takes part in the frame (first frame, per frame, per physics
// step, late per frame), hears contacts and triggers, and runs timed routines.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
class RoutineScheduler;

using RoutineId = unsigned long long;

class Behaviour : public Component {
 public:
  Behaviour() { MarkBehaviour(this); }
  ~Behaviour() override;

  // Runs the routine synchronously up to its first wait. Refused (logged, returns 0) when the
  // object is not active, as the routine would never be resumed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Whether Update and LateUpdate still run while the engine is paused (menus over the game).
  bool runsWhilePaused() const { return runsWhilePaused_; }

  // Physics contacts, reported once per pair on both sides.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  void SetRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }

  // A type that does not override one of these reaches the empty one here, which marks the pass
  // as one this behaviour sits out: the engine stops calling it there.
  virtual void Start() {}
  virtual void Update() { emptyPasses_ |= kUpdatePass; }
  virtual void FixedUpdate() { emptyPasses_ |= kFixedUpdatePass; }
  virtual void LateUpdate() { emptyPasses_ |= kLateUpdatePass; }

 private:
  friend class Engine;
  friend class RoutineScheduler;
  friend class Lifecycle;
  static constexpr unsigned char kUpdatePass = 1;
  static constexpr unsigned char kFixedUpdatePass = 2;
  static constexpr unsigned char kLateUpdatePass = 4;
  unsigned char emptyPasses_ = 0;
  size_t order_ = 0;  // its place in the engine's list of behaviours, hierarchy order
  bool started_ = false;
  bool startQueued_ = false;
  int routineCount_ = 0;
  bool runsWhilePaused_ = false;
};

}  // namespace engine
