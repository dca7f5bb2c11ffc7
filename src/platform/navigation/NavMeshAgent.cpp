#include "platform/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <glm/gtx/norm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

namespace {

// Moves shorter than this (squared, 1 mm) are rounding through the parents, not a placement.
constexpr float kMovedDistance2 = 1e-6f;
// A slid path end this far from the destination ran into a wall: plan anew (world units).
constexpr float kSlideTolerance = 0.1f;
// Slower than this an agent keeps facing where it faced (world units per second).
constexpr float kTurnMinSpeed = 0.1f;
// Within a quarter of a degree of its heading an agent faces it: the rest of the turn is not a
// sight's worth of a placement worked out again each frame. The cosine of half of that.
const float kFacingCosHalf = std::cos(glm::radians(0.25f) / 2.0f);
// A frame's turn of up to this share of its limit, and a limit from kSureTurnDegrees to a right
// angle, finishes as the arc cosine of the turn's half would tell: the rounding of the cosines
// and the arc cosine is far below the rest of the limit. Most turning agents finish their turn
// within a frame. Nearer the limit the arc cosine is worked out.
constexpr float kSureTurnShare = 0.99f;
constexpr float kSureTurnDegrees = 0.5f, kSureTurnMaxDegrees = 90.0f;
constexpr float kMinRadius = 0.05f;  // world units
constexpr float kMinHeight = 0.1f;   // world units
// A coasting agent stays this far beyond its braking distance from the end of its way (world
// units): more than the few frames it may coast before the crowd moves it again.
constexpr float kCoastLead = 0.5f;
constexpr float kMinDeceleration = 0.1f;  // world units per second², against dividing by 0
// The crowd keeps at most this many of the walls nearest to an agent; with all of them in use
// a nearer one may be left out.
constexpr int kKnownWalls = 8;
// Agents sent off together look for a straight walk in this many turns, spread over the time
// between two looks, so no one frame takes all the looks of a wave.
constexpr int kLookPhases = 8;
constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO;

glm::vec3 ToVec(const float* v) {
  return {v[0], v[1], v[2]};
}

float NonNegative(float v) {
  return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

std::string Format(const glm::vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// The upright facing along a unit direction across the floor: the turn about Y by its heading,
// from the half-angle formulas, as an agent turns a frame without building a look matrix.
glm::quat HeadingAlong(const glm::vec3& flat) {
  const float cosHalf = std::sqrt(std::max(0.5f * (1.0f + flat.z), 0.0f));
  const float sinHalf = std::copysign(std::sqrt(std::max(0.5f * (1.0f - flat.z), 0.0f)), flat.x);
  return {cosHalf, 0.0f, sinHalf, 0.0f};
}

// A turn whose half has a cosine of at least sureCosHalf is within maxDegrees for sure.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float cosHalf, float maxDegrees,
                        float sureCosHalf) {
  if (cosHalf >= sureCosHalf) return to;
  const float degrees = glm::degrees(2.0f * std::acos(cosHalf));
  if (degrees <= maxDegrees) return to;
  return glm::slerp(from, to, maxDegrees / degrees);
}

}  // namespace

// ---------------------------------------------------------------- game side

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!world_) return false;
  FollowTransform();
  if (!isOnNavMesh()) {
    NoteOffSurface();
    return false;
  }
  glm::vec3 point;
  unsigned int polygon = 0;
  if (!world_->FindNearestFrom(hasDestination_ ? destinationPolygon_ : 0, target,
                               kDestinationSearchExtent, point, polygon))
    return false;
  // Asked again for where it already stands: it stays arrived rather than searching a path.
  const bool same = hasDestination_ && glm::distance(point, destination_) <= kArriveDistance;
  destination_ = point;
  destinationPolygon_ = polygon;
  hasDestination_ = true;
  ForgetRemaining();
  arrived_ = arrived_ && same;
  if (!isStopped && moving_ && KeepPath()) return true;
  if (!isStopped && !arrived_) RequestMove();
  Reconcile();
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  ForgetRemaining();
  arrived_ = false;
  Reconcile();
}

float NavMeshAgent::remainingDistance() const {
  // Off the crowd it counts from wherever its object stands, which may be moved at any time.
  if (!crowdAgent_) return MeasureRemaining();
  if (!remainingKnown_) {
    remaining_ = MeasureRemaining();
    remainingKnown_ = true;
  }
  return remaining_;
}

float NavMeshAgent::MeasureRemaining() const {
  if (!hasDestination_) return 0.0f;
  const dtCrowdAgent* agent = CrowdAgent();
  const glm::vec3 from = agent ? ToVec(agent->npos) + coast_ : transform().position();
  if (!agent || !moving_ || straight_ || agent->targetState != DT_CROWDAGENT_TARGET_VALID ||
      agent->ncorners == 0)
    return glm::distance(from, destination_);
  // The crowd knows the next few corners; past them the rest is taken as straight.
  float distance = 0.0f;
  glm::vec3 previous = from;
  for (int i = 0; i < agent->ncorners; ++i) {
    const glm::vec3 corner = ToVec(&agent->cornerVerts[i * 3]);
    distance += glm::distance(previous, corner);
    previous = corner;
  }
  if (!(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END))
    distance += glm::distance(previous, ToVec(agent->corridor.getTarget()));
  return distance;
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* agent = CrowdAgent();
  if (!agent || !moving_) return false;
  const unsigned char state = agent->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

glm::vec3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* agent = CrowdAgent();
  return agent ? ToVec(agent->vel) : glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!world_) return false;
  if (Place(position)) return true;
  NoteOffSurface();
  return false;
}

void NavMeshAgent::OnEnable() {
  world_ = Engine::Current() ? Engine::Current()->GetSystem<NavigationWorld>() : nullptr;
  if (!world_) {
    offSurfaceReason_ = "the engine has no NavigationWorld";
    NoteOffSurface();
    return;
  }
  world_->Register(*this);
  // Quietly: a pooled object is often shown first and placed right after.
  Place(transform().position());
}

void NavMeshAgent::OnDisable() {
  LeaveCrowd(true);
  if (world_) world_->Unregister(*this);
  world_ = nullptr;
  hasDestination_ = false;
  arrived_ = false;
}

// ---------------------------------------------------------------- the crowd

dtCrowdAgentParams NavMeshAgent::Params() const {
  const NavMeshBuildSettings& surface = world_->settings();
  const glm::vec3 scale = glm::abs(transform().lossyScale());
  const float r = NonNegative(radius) > 0.0f ? radius : surface.agentRadius;
  const float h = NonNegative(height) > 0.0f ? height : surface.agentHeight;
  dtCrowdAgentParams params{};
  params.radius =
      std::clamp(r * std::max(scale.x, scale.z), kMinRadius, NavigationWorld::kMaxAgentRadius);
  params.height = std::max(h * scale.y, kMinHeight);
  params.maxAcceleration = NonNegative(acceleration);
  params.maxSpeed = std::min(NonNegative(speed), BrakingSpeed(params.maxAcceleration));
  const CrowdSettings& crowd = world_->crowdSettings();
  const float queryRadii = inDetail_ ? crowd.collisionQueryRadii
                                     : std::min(crowd.distantQueryRadii, crowd.collisionQueryRadii);
  params.collisionQueryRange = params.radius * std::max(queryRadii, 0.0f);
  params.pathOptimizationRange = params.radius * std::max(crowd.pathOptimizationRadii, 0.0f);
  params.separationWeight = std::max(crowd.separationWeight, 0.0f);
  // A halted agent holds its ground: with nowhere to go there is nothing to steer, and the
  // others steer round it and push it aside. One with no neighbour and no wall in range has
  // nothing to steer round either; it samples again from the frame one comes in range. Far
  // from where the player looks, being kept apart is enough.
  const bool avoids = moving_ && !Alone() && inDetail_;
  params.updateFlags = avoids ? kUpdateFlags : kUpdateFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;
  // Nor does anyone see there a path a little longer than the shortest: it is followed as
  // found, without looking for shortcuts along it.
  if (!inDetail_) params.updateFlags &= ~(DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO);
  params.obstacleAvoidanceType =
      Crowded() ? NavigationWorld::kCrowdedAvoidance : NavigationWorld::kRoomyAvoidance;
  params.queryFilterType = 0;
  return params;
}

bool NavMeshAgent::Crowded() const {
  const int crowded = world_->crowdSettings().crowdedNeighbours;
  const dtCrowdAgent* agent = CrowdAgent();
  return crowded > 0 && agent && agent->nneis >= crowded;
}

bool NavMeshAgent::Alone() const {
  const dtCrowdAgent* agent = CrowdAgent();
  return agent && agent->nneis == 0 && agent->boundary.getSegmentCount() == 0;
}

float NavMeshAgent::BrakingSpeed(float deceleration) const {
  if (!moving_) return std::numeric_limits<float>::infinity();
  // The speed from which braking at full deceleration ends at the stopping distance.
  const float toStop = std::max(remainingDistance() - NonNegative(stoppingDistance), 0.0f);
  return std::sqrt(2.0f * deceleration * toStop);
}

bool NavMeshAgent::Place(const glm::vec3& position) {
  LeaveCrowd(true);
  lastPosition_ = position;
  dtCrowd* crowd = world_ ? world_->crowd() : nullptr;
  if (!crowd) {
    offSurfaceReason_ = "the scene has no walkable surface";
    return false;
  }
  glm::vec3 point;
  unsigned int polygon = 0;
  if (!world_->FindNearest(position, kPlaceSearchExtent, point, polygon)) {
    offSurfaceReason_ = "no walkable point near " + Format(position);
    return false;
  }
  inDetail_ = world_->InDetail(point);
  const dtCrowdAgentParams params = Params();
  int index = crowd->addAgent(&point.x, &params);
  if (index < 0 && world_->GrowCrowd()) index = world_->crowd()->addAgent(&point.x, &params);
  if (index < 0) {
    offSurfaceReason_ =
        "the crowd is full (" + std::to_string(NavigationWorld::kMaxAgents) + " agents)";
    return false;
  }
  crowdIndex_ = index;
  crowdAgent_ = world_->crowd()->getEditableAgent(index);
  inputs_ = {};
  applied_ = {params.radius,          params.height,      params.maxSpeed,
              params.maxAcceleration, params.updateFlags, params.obstacleAvoidanceType};
  loggedOffSurface_ = false;
  transform().SetPosition(point);
  lastPosition_ = point;
  // The surface may be new: find the destination's polygon on it again.
  if (hasDestination_)
    hasDestination_ = world_->FindNearest(destination_, kDestinationSearchExtent, destination_,
                                          destinationPolygon_);
  ForgetRemaining();
  Reconcile();
  return true;
}

void NavMeshAgent::LeaveCrowd(bool remove) {
  ForgetRemaining();
  if (crowdIndex_ >= 0 && remove && world_ && world_->crowd())
    world_->crowd()->removeAgent(crowdIndex_);
  crowdIndex_ = -1;
  crowdAgent_ = nullptr;
  moving_ = false;
  straight_ = false;
  coasting_ = false;
  coast_ = glm::vec3(0.0f);
}

void NavMeshAgent::FollowTransform() {
  const glm::vec3 position = transform().position();
  if (glm::distance2(position, lastPosition_) > kMovedDistance2) Place(position);
}

NavMeshAgent::Inputs NavMeshAgent::ParamsInputs() const {
  static_assert(sizeof(Inputs) == 8 * sizeof(float), "compared by their bits: no padding");
  const bool braking = BrakingSpeed(NonNegative(acceleration)) < NonNegative(speed);
  uint32_t state = moving_ ? Inputs::kMoving : 0;
  if (Alone()) state |= Inputs::kAlone;
  if (inDetail_) state |= Inputs::kInDetail;
  if (Crowded()) state |= Inputs::kCrowded;
  if (braking) state |= Inputs::kBraking;
  return {transform().lossyScale(), radius, height, speed, acceleration, state};
}

void NavMeshAgent::ApplyParams() {
  // Most frames nothing they come from has changed: they stand as the crowd has them.
  const Inputs inputs = ParamsInputs();
  if (!(inputs.state & Inputs::kBraking) && inputs.Same(inputs_)) return;
  inputs_ = inputs;
  const dtCrowdAgentParams params = Params();
  const Applied now{params.radius,          params.height,      params.maxSpeed,
                    params.maxAcceleration, params.updateFlags, params.obstacleAvoidanceType};
  if (now == applied_) return;
  world_->crowd()->updateAgentParameters(crowdIndex_, &params);
  applied_ = now;
}

void NavMeshAgent::Reconcile() {
  const bool wantMoving = isOnNavMesh() && hasDestination_ && !isStopped && !arrived_;
  if (wantMoving && !moving_) RequestMove();
  if (!wantMoving && moving_) Halt();
}

void NavMeshAgent::RequestMove() {
  trailing_ = false;
  if (!isOnNavMesh()) return;
  moving_ = true;
  arrived_ = false;
  Head(SeesDestination());
}

void NavMeshAgent::Head(bool straight) {
  ForgetRemaining();
  straight_ = straight;
  trailing_ = false;
  plannedDestination_ = destination_;
  sinceLook_ = -world_->crowdSettings().straightLookInterval *
               static_cast<float>(crowdIndex_ % kLookPhases) / kLookPhases;
  if (straight)
    SteerStraight();
  else
    world_->crowd()->requestMoveTarget(crowdIndex_, destinationPolygon_, &destination_.x);
}

bool NavMeshAgent::SeesDestination() const {
  const dtCrowdAgent* agent = CrowdAgent();
  return agent && world_->crowdSettings().straightLookInterval > 0.0f &&
         world_->StraightWalk(agent->corridor.getFirstPoly(), ToVec(agent->npos),
                              destinationPolygon_, destination_);
}

void NavMeshAgent::LookAhead(float deltaTime) {
  const float interval = world_->crowdSettings().straightLookInterval;
  sinceLook_ += deltaTime;
  if (interval > 0.0f && sinceLook_ >= interval) {
    sinceLook_ = 0.0f;
    if (const bool sees = SeesDestination(); sees != straight_) Head(sees);
  }
}

void NavMeshAgent::SteerStraight() {
  const dtCrowdAgent* agent = CrowdAgent();
  glm::vec3 way = destination_ - ToVec(agent->npos);
  way.y = 0.0f;
  const float length = glm::length(way);
  // At the braking speed the applied parameters hold, as a path's end would brake it.
  const glm::vec3 velocity =
      length > 0.0f ? way * (agent->params.maxSpeed / length) : glm::vec3(0.0f);
  world_->crowd()->requestMoveVelocity(crowdIndex_, &velocity.x);
}

bool NavMeshAgent::KeepPath() {
  if (glm::distance(destination_, plannedDestination_) > kRetargetDistance) return false;
  // Still straight ahead unless the next look says otherwise.
  if (straight_) return true;
  const dtCrowdAgent* agent = CrowdAgent();
  if (!agent) return false;
  const bool found = agent->targetState == DT_CROWDAGENT_TARGET_VALID;
  if (found && !agent->partial) return SlideTarget();
  // Asking again would throw a search away and start it over every frame the target moves: the
  // agent goes on toward the planned end, and the path catches up once found. A path that ends
  // short of an unreachable target ends no nearer for a search toward a point this close.
  trailing_ = pathPending();
  return trailing_ || found;
}

bool NavMeshAgent::SlideTarget() {
  trailing_ = false;
  ForgetRemaining();
  dtCrowdAgent* agent = CrowdAgent();
  if (!agent || agent->targetState != DT_CROWDAGENT_TARGET_VALID || agent->partial) return false;
  // A target standing still: the path already ends there.
  if (dtVequal(agent->corridor.getTarget(), &destination_.x)) return true;
  if (!world_->SlideEnd(agent->corridor, destination_)) return false;
  const float* end = agent->corridor.getTarget();
  if (dtVdist2DSqr(end, &destination_.x) > kSlideTolerance * kSlideTolerance) return false;
  // The crowd re-plans from these when the path goes stale.
  dtVcopy(agent->targetPos, end);
  agent->targetRef = agent->corridor.getLastPoly();
  return true;
}

void NavMeshAgent::CatchUp() {
  if (!trailing_ || !moving_ || pathPending()) return;
  const dtCrowdAgent* agent = CrowdAgent();
  const bool endsShort =
      agent && agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->partial;
  if (!endsShort && !SlideTarget()) RequestMove();
  trailing_ = false;
}

void NavMeshAgent::Halt() {
  ForgetRemaining();
  if (isOnNavMesh()) world_->crowd()->resetMoveTarget(crowdIndex_);
  moving_ = false;
  straight_ = false;
}

void NavMeshAgent::BeforeCrowdUpdate(float deltaTime) {
  FollowTransform();
  if (!isOnNavMesh()) {
    NoteOffSurface();
    return;
  }
  inDetail_ = world_->InDetail(lastPosition_);
  ApplyParams();
  if (arrived_ && !arrivedShort_ &&
      glm::distance(transform().position(), destination_) > stoppingDistance + kResumeSlack)
    arrived_ = false;
  Reconcile();
  if (moving_) LookAhead(deltaTime);
  // Looks ahead, and one running straight is steered, from where the crowd put it, consistent
  // with its polygon; only then does the crowd take it on from where it coasted to. A coasting
  // one is steered again on the frame the crowd moves it next.
  if (world_->CoastFrame() && MayCoast(deltaTime)) {
    coasting_ = true;
    CrowdAgent()->active = false;
  } else {
    if (moving_ && straight_) SteerStraight();
    Rejoin();
  }
}

bool NavMeshAgent::MayCoast(float deltaTime) const {
  // The crowd keeps it apart from the others when it moves it next. One on a path coasts only
  // along a path already found: a search under way goes on with the crowd.
  const dtCrowdAgent* agent = CrowdAgent();
  if (!moving_) return Resting(*agent);
  const bool onItsWay =
      straight_ || (agent->targetState == DT_CROWDAGENT_TARGET_VALID && !trailing_);
  if (!onItsWay || agent->state != DT_CROWDAGENT_STATE_WALKING || Braking(*agent)) return false;
  // Near a focus only one running straight with nobody and no wall in its range: the crowd
  // would move it on at its velocity just the same.
  const bool walls = agent->boundary.getSegmentCount() != 0;
  if (inDetail_) return straight_ && agent->nneis == 0 && !walls;
  // Far from it one with no wall in its range stays a few frames of running clear of every edge
  // of the surface. So does one running straight beside a wall; one on a path turns round the
  // walls, its neighbours with it, and funnels into gaps with them.
  return !walls || (straight_ && ClearOfWalls(*agent, deltaTime));
}

bool NavMeshAgent::ClearOfWalls(const dtCrowdAgent& agent, float deltaTime) const {
  // Far from the foci nothing steers round walls: the crowd only slides an agent along the edge
  // of the surface once it runs into one, and until then moves it on at its velocity, as
  // coasting does. It may coast while every edge stays a body's width beyond where this frame
  // takes it, counted from where the crowd holds it.
  const float reach =
      glm::length(coast_) + std::sqrt(dtVlenSqr(agent.vel)) * deltaTime + agent.params.radius;
  const dtLocalBoundary& walls = agent.boundary;
  // The crowd knows of the walls within its query range of where it last looked, the nearest
  // few of them.
  const float known = agent.params.collisionQueryRange - dtVdist2D(agent.npos, walls.getCenter());
  const int count = walls.getSegmentCount();
  if (reach > known || count >= kKnownWalls) return false;
  for (int i = 0; i < count; ++i) {
    const float* wall = walls.getSegment(i);
    float along = 0.0f;
    if (dtDistancePtSegSqr2D(agent.npos, wall, wall + 3, along) <= reach * reach) return false;
  }
  return true;
}

bool NavMeshAgent::Resting(const dtCrowdAgent& agent) const {
  // Standing still with nobody in its range the crowd has nothing to do for it: no way to go,
  // no one to keep apart from. The crowd sets a velocity this small to naught. Anyone walking
  // up to it is in its range, and seen, a frame or two before they could touch.
  return agent.state == DT_CROWDAGENT_STATE_WALKING && agent.nneis == 0 &&
         dtVlenSqr(agent.vel) == 0.0f;
}

bool NavMeshAgent::Braking(const dtCrowdAgent& agent) const {
  // Coasting holds the velocity: not within braking distance of the end, with room to spare.
  const float speed2 = dtVlenSqr(agent.vel);
  const float deceleration = std::max(NonNegative(acceleration), kMinDeceleration);
  return remainingDistance() - NonNegative(stoppingDistance) <=
         speed2 / (2.0f * deceleration) + kCoastLead;
}

void NavMeshAgent::Rejoin() {
  if (coast_ == glm::vec3(0.0f)) return;
  dtCrowdAgent* agent = CrowdAgent();
  dtVadd(agent->npos, agent->npos, &coast_.x);
  coast_ = glm::vec3(0.0f);
}

void NavMeshAgent::AfterCrowdUpdate(float deltaTime) {
  dtCrowdAgent* agent = CrowdAgent();
  if (!agent) return;
  // The crowd has moved it on, and may have found its path.
  ForgetRemaining();
  if (coasting_) {
    coasting_ = false;
    agent->active = true;
    coast_ += glm::vec3(agent->vel[0], 0.0f, agent->vel[2]) * deltaTime;
  }
  const glm::vec3 position = ToVec(agent->npos) + coast_;
  // Placed and turned at once, so the object's world placement is worked out once.
  glm::quat facing;
  if (updateRotation && Turned(ToVec(agent->vel), deltaTime, facing))
    transform().SetPositionAndRotation(position, facing);
  else if (position != lastPosition_ || transform().position() != position)
    // One standing where it stood, its object still there, is not placed again.
    transform().SetPosition(position);
  lastPosition_ = position;
  CatchUp();
  CheckArrival(*agent);
}

void NavMeshAgent::CheckArrival(const dtCrowdAgent& agent) {
  if (!moving_ || (!straight_ && agent.targetState != DT_CROWDAGENT_TARGET_VALID)) return;
  if (remainingDistance() > NonNegative(stoppingDistance) + kArriveDistance) return;
  arrivedShort_ = !straight_ && agent.partial;
  Halt();
  arrived_ = true;
}

bool NavMeshAgent::Turned(const glm::vec3& velocity, float deltaTime, glm::quat& facing) {
  const glm::vec3 flat(velocity.x, 0.0f, velocity.z);
  if (glm::length2(flat) < kTurnMinSpeed * kTurnMinSpeed) return false;
  const glm::quat now = transform().rotation();
  if (flat.x == facedVelocity_.x && flat.z == facedVelocity_.y && now == facedTurn_) return false;
  const glm::quat heading = HeadingAlong(glm::normalize(flat));
  const float cosHalf = std::min(std::abs(glm::dot(now, heading)), 1.0f);
  if (cosHalf >= kFacingCosHalf) {
    facedVelocity_ = {flat.x, flat.z};
    facedTurn_ = now;
    return false;
  }
  const float maxDegrees = NonNegative(angularSpeed) * deltaTime;
  if (maxDegrees != turnLimit_) {
    turnLimit_ = maxDegrees;
    const bool sure = maxDegrees >= kSureTurnDegrees && maxDegrees <= kSureTurnMaxDegrees;
    sureCosHalf_ = sure ? std::cos(glm::radians(maxDegrees) * 0.5f * kSureTurnShare) : 2.0f;
  }
  facing = RotateTowards(now, heading, cosHalf, maxDegrees, sureCosHalf_);
  return facing != now;
}

void NavMeshAgent::NoteOffSurface() {
  if (loggedOffSurface_) return;
  loggedOffSurface_ = true;
  Log::Line("NavMeshAgent on " + gameObject().name() +
            " is not on the walkable surface: " + offSurfaceReason_);
}

}  // namespace engine
