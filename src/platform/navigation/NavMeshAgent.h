#pragma once
// An agent on the walkable surface: it steers its object toward a destination around walls and
// other agents, at its speed and acceleration, and turns it to face where it goes. Moving the
// object by hand (a pooled monster placed at a spawn point) puts the agent there.

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  // An object this far from the surface (box half-extents, world units) still lands on it:
  // spawn points may stand a little off the floor or inside a wall's clearance margin.
  static inline const glm::vec3 kPlaceSearchExtent{2.0f, 2.0f, 2.0f};
  // A destination this far from the surface heads for the walkable point nearest to it.
  static inline const glm::vec3 kDestinationSearchExtent{4.0f, 4.0f, 4.0f};
  // Within this of its stopping distance an agent has arrived (world units): braking slows it
  // down near the end, and it would creep on for seconds.
  static constexpr float kArriveDistance = 0.05f;
  // An agent that arrived and was pushed this much beyond its stopping distance walks back
  // (world units), so a crowd pressing on it does not make it twitch back and forth.
  static constexpr float kResumeSlack = 0.25f;
  // A destination that moved less than this from where the path was planned slides the path's
  // end instead of planning anew (world units): chasing a moving target costs no search a frame.
  // While that path is still being searched the agent keeps to it and catches up once found.
  static constexpr float kRetargetDistance = 1.0f;

  float speed = 3.5f;             ///< Top speed. [world units per second, >= 0]
  float acceleration = 8.0f;      ///< Speeding up and braking. [world units per second², >= 0]
  float angularSpeed = 120.0f;    ///< Turning rate with updateRotation. [degrees per second]
  float stoppingDistance = 0.0f;  ///< Brakes to rest this close to the destination. [world units]
  float radius = 0.0f;  ///< Clearance from other agents. [world units; 0: the surface's radius]
  float height = 0.0f;  ///< [world units; 0: the surface's agent height]
  bool updateRotation = true;  ///< Turns the object to face its velocity.
  // Halted in place; the destination is kept and the agent goes on to it once cleared.
  bool isStopped = false;

  // Heads for the walkable point nearest to target. False, keeping the old destination, when
  // the agent is not on the surface or no walkable point lies near target.
  bool SetDestination(const glm::vec3& target);
  const glm::vec3& destination() const { return destination_; }  // on the surface
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent comes to rest.
  void ResetPath();
  // Along the path still to walk (world units); 0 without a destination.
  float remainingDistance() const;
  // True while the path to a new destination is still being searched.
  bool pathPending() const;
  glm::vec3 velocity() const;  // world units per second
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // Puts the agent (and its object) at the walkable point nearest to position; the destination
  // is kept. False, and off the surface, when there is none near.
  bool Warp(const glm::vec3& position);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  struct Applied {
    float radius = -1.0f, height = -1.0f, speed = -1.0f, acceleration = -1.0f;
    unsigned char flags = 0, avoidance = 0;
    bool operator==(const Applied&) const = default;
  };
  // What the crowd's parameters for the agent are worked out from, all but the way still to go:
  // while braking does not bind that only tells they stand as they are. Compared by their bits,
  // which give the same parameters whenever they are the same.
  struct Inputs {
    static constexpr uint32_t kMoving = 1, kAlone = 2, kInDetail = 4, kCrowded = 8;
    static constexpr uint32_t kBraking = 16;  // its speed is held below its top speed to stop
    glm::vec3 scale{-1.0f};
    float radius = -1.0f, height = -1.0f, speed = -1.0f, acceleration = -1.0f;
    uint32_t state = kBraking;
    bool Same(const Inputs& other) const { return std::memcmp(this, &other, sizeof other) == 0; }
  };

  // ---- called by NavigationWorld ----
  bool Place(const glm::vec3& position);
  void LeaveCrowd(bool remove);
  void BeforeCrowdUpdate(float deltaTime);
  void AfterCrowdUpdate(float deltaTime);

  dtCrowdAgent* CrowdAgent() const { return crowdAgent_; }
  dtCrowdAgentParams Params() const;
  Inputs ParamsInputs() const;
  bool Crowded() const;
  bool Alone() const;
  float BrakingSpeed(float deceleration) const;
  void ApplyParams();
  void FollowTransform();
  void Reconcile();
  void RequestMove();
  void Head(bool straight);
  bool SeesDestination() const;
  void LookAhead(float deltaTime);
  void SteerStraight();
  bool KeepPath();
  bool SlideTarget();
  void CatchUp();
  void Halt();
  bool MayCoast(float deltaTime) const;
  bool ClearOfWalls(const dtCrowdAgent& agent, float deltaTime) const;
  bool Braking(const dtCrowdAgent& agent) const;
  bool Resting(const dtCrowdAgent& agent) const;
  void Rejoin();
  void CheckArrival(const dtCrowdAgent& agent);
  // The facing after turning toward velocity for deltaTime; false when it stays as it is.
  bool Turned(const glm::vec3& velocity, float deltaTime, glm::quat& facing);
  void NoteOffSurface();
  // The way still to go is worked out once for every change of what it comes from: where the
  // crowd holds the agent, its corners, destination and way of heading there.
  float MeasureRemaining() const;
  void ForgetRemaining() { remainingKnown_ = false; }

  NavigationWorld* world_ = nullptr;  // the engine's, which outlives every component
  int crowdIndex_ = -1;
  // Its slot in the crowd, found once when placed: the crowd keeps its slots where they are
  // until it is replaced, and every agent leaves it before that.
  dtCrowdAgent* crowdAgent_ = nullptr;
  Applied applied_;
  Inputs inputs_;                 // as the parameters were last worked out
  glm::vec3 lastPosition_{0.0f};  // where the agent last put its object, or tried to
  bool hasDestination_ = false;
  glm::vec3 destination_{0.0f};
  unsigned int destinationPolygon_ = 0;
  glm::vec3 plannedDestination_{0.0f};  // where the crowd's current path was planned to
  bool moving_ = false;                 // a move request is live in the crowd
  bool trailing_ = false;  // the crowd still heads for plannedDestination_, not destination_
  // Heading straight for the destination by velocity: the crowd keeps no path for it.
  bool straight_ = false;
  // Within the crowd's detail range of a focus, as this frame's navigation found it.
  bool inDetail_ = true;
  float sinceLook_ = 0.0f;  // seconds since it last looked for a straight walk
  // Left out of this frame's crowd update, coasting on at its velocity.
  bool coasting_ = false;
  // How far it coasted since the crowd last moved it, across the floor: the object stands this
  // far on from the crowd's position.
  glm::vec3 coast_{0.0f};
  bool arrived_ = false;
  bool arrivedShort_ = false;  // the path ended short of an unreachable destination
  // The velocity across the floor and the facing last found to need no turn: a coasting agent
  // keeps its velocity and one facing it its facing, and the same two need no turn again.
  glm::vec2 facedVelocity_{std::numeric_limits<float>::quiet_NaN()};
  glm::quat facedTurn_{0.0f, 0.0f, 0.0f, 0.0f};
  // A frame's most turn, in degrees, and the cosine of a turn's half from which one surely
  // finishes within it (2: none), worked out again when the limit changes.
  float turnLimit_ = -1.0f;
  float sureCosHalf_ = 2.0f;
  mutable float remaining_ = 0.0f;
  mutable bool remainingKnown_ = false;
  std::string offSurfaceReason_;
  bool loggedOffSurface_ = false;
};

}  // namespace engine
