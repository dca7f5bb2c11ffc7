#pragma once
// An AI teammate: picks a monster, turns toward it, runs to it while it is far, stands and
// shoots at medium range and backs away shooting when it comes close; once its health is gone
// it leaves a ragdoll in its looks, lowers the fighter counter and removes itself.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorBools.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "player/Player.h"

namespace engine {
class NavMeshAgent;
class SceneObject;
}  // namespace engine
class RangdollPlayerSkin;

class AIPlayerManager : public Player {
 public:
  static constexpr float kStoppingDistanceForAttack = 10.0f;  // world units: farther, it runs
  static constexpr float kSafeDistance = 5.0f;                // world units: nearer, it backs away
  static constexpr float kTurnRate = 8.0f;  // fraction of the turn per second of frame time
  // World units the point it runs to may move before the path is asked for again: the path's
  // end trails a monster at a run by no more than this, far inside the ranges above, and the
  // navigation mesh is searched every few frames instead of every one.
  static constexpr float kRetargetDistance = 0.25f;

  engine::Ref<engine::NavMeshAgent> agent;         // found on creation
  engine::Ref<engine::SceneObject> currentTarget;  // the monster fought
  float stoppingDistanceForAttack = kStoppingDistanceForAttack;
  float safeDistance = kSafeDistance;
  bool isAttack = false;   // true from the first frame; until then it neither turns nor moves
  int aiPlayerDame = 0;    // added to every bullet it fires
  engine::Prefab ragdoll;  // carries a RangdollPlayerSkin
  engine::Ref<RangdollPlayerSkin> skin;
  std::uint8_t randomSkin = 0;  // look index; the ragdoll wears the same
  int idAI = 0;                 // its row on the leaderboard; its bullets carry it

  // Lowers health only; the next frame notices a death.
  void GetDame(int dame) override;
  // Dies into the ragdoll; the base's death pose is not shown.
  void OnDeath() override;
  void FindRandomTarget();

  // Where the fighter heads to back away from a monster at target: the point mirrored
  // through the world origin, which in the arena centred on it lies across from the monster.
  static glm::vec3 BackAwayPoint(const glm::vec3& target) { return -target; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::SceneObject* FindTargetNear();
  std::vector<engine::SceneObject*> MonsterList();
  void RotationToTarget();
  // The distance table: run to the target, back away shooting, or stand and shoot.
  void Engage();
  void StandStill();
  // Runs to a point (the target, or away from it), asking for a new path only when the point
  // has moved past kRetargetDistance since the last one or it had stopped.
  void HeadFor(const glm::vec3& point);
  void Stop();
  void SetMoves(bool run, bool shoot, bool runShoot);
  void JoinLeaderboard();
  engine::Routine Death();

  // Set every frame on the animator of whichever weapon is held.
  engine::AnimatorBools<3> moves_{"Run_FWD", "Shoot", "RunShoot"};
  glm::vec3 headedFor_{0.0f};  // the point of the last path asked for
  bool heading_ = false;       // running there since; false once it stopped
};
