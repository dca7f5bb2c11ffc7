#include "platform/navigation/CrowdStepper.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// The crowd's own rules, kept as it has them: a path that ends short of its target is searched
// again after a second once its end is near (within this many polygons); the topology of one
// path a frame is improved, each path's at most twice a second; overlaps are resolved in four
// rounds, each moving an agent a share of the way out.
constexpr float kReplanDelay = 1.0f;       // seconds
constexpr int kReplanLookahead = 10;       // polygons
constexpr float kTopologyInterval = 0.5f;  // seconds
constexpr int kCollisionRounds = 4;
constexpr float kCollisionShare = 0.7f;
// Agents slow down this many radii before the end of their path.
constexpr float kSlowDownRadii = 2.0f;
// What the avoidance query keeps: every neighbour the crowd tracks, every wall segment a local
// boundary holds.
constexpr int kAvoidedCircles = DT_CROWDAGENT_MAX_NEIGHBOURS;
constexpr int kAvoidedSegments = 8;
// Cells of the neighbour grid, in world units: about the range near agents search (four radii
// of a 0.45 m monster), so most searches cover four cells.
constexpr float kGridCell = 2.0f;
// Wishes this close (world units per second) are the same for an avoidance plan: a tenth of a
// walk's speed.
constexpr float kSameWish = 0.1f;

bool Walking(const dtCrowdAgent& a) {
  return a.state == DT_CROWDAGENT_STATE_WALKING;
}

bool OnPath(const dtCrowdAgent& a) {
  return a.targetState != DT_CROWDAGENT_TARGET_NONE &&
         a.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

bool Searching(const dtCrowdAgent& a) {
  return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

constexpr int kMostNeighbours = DT_CROWDAGENT_MAX_NEIGHBOURS;

// Keeps the nearest neighbours, nearest first: a neighbour at dist (squared) goes in among the
// count kept so far, ahead of those as far unless it is as far as the farthest; the count kept
// after. The few it passes are moved up one by one, fewer steps than a call to move them.
int AddNeighbour(int index, float dist, dtCrowdNeighbour* neighbours, int count) {
  if (count == 0 || !(dist < neighbours[count - 1].dist)) {
    if (count >= kMostNeighbours) return count;
    neighbours[count] = {index, dist};
    return count + 1;
  }
  int at = std::min(count, kMostNeighbours - 1);
  for (; at > 0 && neighbours[at - 1].dist >= dist; --at) neighbours[at] = neighbours[at - 1];
  neighbours[at] = {index, dist};
  return std::min(count + 1, kMostNeighbours);
}

// Toward the first corner, bent toward the second so that the agent starts its turn early.
void SmoothSteer(const dtCrowdAgent& a, float* dir) {
  if (a.ncorners == 0) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  const float* p0 = &a.cornerVerts[0];
  const float* p1 = &a.cornerVerts[std::min(1, a.ncorners - 1) * 3];
  float dir0[3], dir1[3];
  dtVsub(dir0, p0, a.npos);
  dtVsub(dir1, p1, a.npos);
  dir0[1] = 0;
  dir1[1] = 0;
  const float len0 = dtVlen(dir0);
  const float len1 = dtVlen(dir1);
  if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
  dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
  dir[1] = 0;
  dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
  dtVnormalize(dir);
}

void StraightSteer(const dtCrowdAgent& a, float* dir) {
  if (a.ncorners == 0) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  dtVsub(dir, &a.cornerVerts[0], a.npos);
  dir[1] = 0;
  dtVnormalize(dir);
}

float DistanceToGoal(const dtCrowdAgent& a, float range) {
  if (a.ncorners == 0) return range;
  if (!(a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
  return std::min(dtVdist2D(a.npos, &a.cornerVerts[(a.ncorners - 1) * 3]), range);
}

// What an agent steers round: its neighbours (circle), and the walls it stands in front of
// (segment, 6 floats); it is behind the others.
template <class Circle, class Segment>
void ForEachObstacle(const dtCrowdAgent& a, const dtCrowdAgent* first, Circle&& circle,
                     Segment&& segment) {
  for (int j = 0; j < a.nneis; ++j) circle(first[a.neis[j].idx]);
  for (int j = 0; j < a.boundary.getSegmentCount(); ++j) {
    const float* s = a.boundary.getSegment(j);
    if (dtTriArea2D(a.npos, s, s + 3) < 0.0f) continue;
    segment(s);
  }
}

void FreeAvoidance(dtObstacleAvoidanceQuery* query) {
  dtFreeObstacleAvoidanceQuery(query);
}

}  // namespace

CrowdStepper::CrowdStepper()
    : avoidance_(dtAllocObstacleAvoidanceQuery(), &FreeAvoidance),
      sampler_(kAvoidedCircles, kAvoidedSegments),
      grid_(kGridCell) {
  if (avoidance_ && !avoidance_->init(kAvoidedCircles, kAvoidedSegments)) avoidance_.reset();
}

CrowdStepper::~CrowdStepper() = default;

void CrowdStepper::Forget() {
  plans_.clear();
  found_.clear();
  corners_.Forget();
  polygons_.Forget();
  walls_.Forget();
  centres_.clear();
}

void CrowdStepper::Step(dtCrowd& crowd, dtNavMeshQuery& query, float deltaTime) {
  ++frame_;
  Gather(crowd);
  CheckPaths(deltaTime);
  Search(crowd, query);
  OptimizeTopology(query, deltaTime);
  FindNeighbours(query);
  FindCorners(query);
  Steer();
  PlanVelocities(crowd);
  Integrate(deltaTime);
  Collide();
  Move(query);
}

const dtQueryFilter& CrowdStepper::FilterOf(const dtCrowdAgent& agent) const {
  return *crowd_->getFilter(agent.params.queryFilterType);
}

int CrowdStepper::IndexOf(const dtCrowdAgent& agent) const {
  return static_cast<int>(&agent - first_);
}

void CrowdStepper::Gather(dtCrowd& crowd) {
  crowd_ = &crowd;
  first_ = crowd.getAgentCount() > 0 ? crowd.getEditableAgent(0) : nullptr;
  agents_.clear();
  for (int i = 0; i < crowd.getAgentCount(); ++i)
    if (first_[i].active) agents_.push_back(&first_[i]);
  if (centres_.size() < static_cast<size_t>(crowd.getAgentCount())) {
    // Nothing a boundary is centred on: the first look takes the boundary's own.
    const float none = std::numeric_limits<float>::quiet_NaN();
    centres_.resize(static_cast<size_t>(crowd.getAgentCount()),
                    {{none, none, none}, {none, none, none}});
  }
}

void CrowdStepper::CheckPaths(float deltaTime) {
  for (dtCrowdAgent* a : agents_) {
    if (!Walking(*a)) continue;
    a->targetReplanTime += deltaTime;
    // A path found short of its target is searched again once its end is near.
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->targetReplanTime <= kReplanDelay ||
        a->corridor.getPathCount() >= kReplanLookahead || a->corridor.getLastPoly() == a->targetRef)
      continue;
    a->targetPathqRef = DT_PATHQ_INVALID;
    a->targetReplan = true;
    a->targetState = a->targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
  }
}

void CrowdStepper::Search(dtCrowd& crowd, dtNavMeshQuery& query) {
  // Path searches are the crowd's: it runs its frame for the agents with one under way alone,
  // with no time passing, so it only searches and hands them their paths. Most frames have none.
  if (std::none_of(agents_.begin(), agents_.end(), [](auto* a) { return Searching(*a); })) return;
  const int slots = crowd.getAgentCount();
  wasActive_.resize(static_cast<size_t>(slots));
  for (int i = 0; i < slots; ++i) {
    wasActive_[i] = first_[i].active;
    first_[i].active = first_[i].active && Searching(first_[i]);
    if (first_[i].active) RestoreBoundary(query, first_[i]);
  }
  crowd.update(0.0f, nullptr);
  for (int i = 0; i < slots; ++i) first_[i].active = wasActive_[i] != 0;
}

void CrowdStepper::OptimizeTopology(dtNavMeshQuery& query, float deltaTime) {
  dtCrowdAgent* due = nullptr;
  for (dtCrowdAgent* a : agents_) {
    if (!Walking(*a) || !OnPath(*a) || !(a->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) continue;
    a->topologyOptTime += deltaTime;
    if (a->topologyOptTime >= kTopologyInterval &&
        (!due || a->topologyOptTime > due->topologyOptTime))
      due = a;
  }
  if (!due) return;
  due->corridor.optimizePathTopology(&query, &FilterOf(*due));
  due->topologyOptTime = 0;
}

void CrowdStepper::FindNeighbours(dtNavMeshQuery& query) {
  grid_.Clear();
  filed_.clear();
  for (size_t i = 0; i < agents_.size(); ++i) {
    const dtCrowdAgent& a = *agents_[i];
    grid_.Add(static_cast<int>(i), a.npos[0], a.npos[2]);
    filed_.push_back({a.npos[1], a.params.height, IndexOf(a)});
  }
  grid_.File();
  for (size_t i = 0; i < agents_.size(); ++i) {
    dtCrowdAgent& a = *agents_[i];
    if (!Walking(a)) continue;
    const float range = a.params.collisionQueryRange;
    // The walls near it are looked up again once it has gone a quarter of its range.
    const float moved = range * 0.25f;
    if (dtVdist2DSqr(a.npos, BoundaryCentre(a)) > dtSqr(moved)) UpdateBoundary(query, a, range);
    const int self = static_cast<int>(i);
    const float y = a.npos[1], height = a.params.height;
    int count = 0;
    grid_.ForEachWithin(a.npos[0], a.npos[2], range, [&](int j, float dist) {
      // With its nearest all found, one no nearer than the farthest of them is left out before
      // its height is looked at.
      if (j == self || (count == kMostNeighbours && !(dist < a.neis[count - 1].dist))) return;
      const Filed& other = filed_[static_cast<size_t>(j)];
      if (std::abs(y - other.y) >= (height + other.height) / 2.0f) return;
      count = AddNeighbour(other.index, dist, a.neis, count);
    });
    a.nneis = count;
  }
}

const float* CrowdStepper::BoundaryCentre(const dtCrowdAgent& agent) {
  Centre& centre = centres_[static_cast<size_t>(IndexOf(agent))];
  const float* own = agent.boundary.getCenter();
  if (std::memcmp(centre.seen, own, sizeof(centre.seen)) != 0) {
    dtVcopy(centre.at, own);
    dtVcopy(centre.seen, own);
  }
  return centre.at;
}

void CrowdStepper::UpdateBoundary(dtNavMeshQuery& query, dtCrowdAgent& agent, float range) {
  // With no wall anywhere within its range the boundary keeps none wherever it looks; one that
  // holds none already is left as it is, only where it looked moves. A boundary centred nowhere
  // (a new agent's, or one off the surface) is looked round all the same, so that the slot
  // handed to a new agent, whose boundary is centred nowhere again, tells.
  const dtPolyRef ref = agent.corridor.getFirstPoly();
  const dtQueryFilter& filter = FilterOf(agent);
  const dtNavMesh& mesh = *query.getAttachedNavMesh();
  const PolygonCache::Polygon* polygon = ref ? polygons_.Find(mesh, ref) : nullptr;
  const bool open =
      polygon && polygon->ground && walls_.NoneWithin(mesh, filter, agent.npos, range);
  Centre& centre = centres_[static_cast<size_t>(IndexOf(agent))];
  if (open && agent.boundary.getSegmentCount() == 0 && agent.boundary.getCenter()[0] != FLT_MAX) {
    dtVcopy(centre.at, agent.npos);
    return;
  }
  // Looking round the polygon it stands on alone keeps no wall just the same, centred where it
  // stands, at a fraction of the search.
  agent.boundary.update(ref, agent.npos, open ? 0.0f : range, &query, &filter);
  dtVcopy(centre.at, agent.boundary.getCenter());
  dtVcopy(centre.seen, agent.boundary.getCenter());
}

void CrowdStepper::RestoreBoundary(dtNavMeshQuery& query, dtCrowdAgent& agent) {
  // The crowd looks round again for an agent it moves once it has gone far enough from where
  // its boundary is centred: centred where it was last looked round, holding no wall.
  Centre& centre = centres_[static_cast<size_t>(IndexOf(agent))];
  if (std::memcmp(centre.seen, agent.boundary.getCenter(), sizeof(centre.seen)) != 0 ||
      std::memcmp(centre.at, centre.seen, sizeof(centre.at)) == 0)
    return;
  agent.boundary.update(agent.corridor.getFirstPoly(), centre.at, 0.0f, &query, &FilterOf(agent));
  dtVcopy(centre.seen, agent.boundary.getCenter());
}

void CrowdStepper::FindCorners(dtNavMeshQuery& query) {
  for (dtCrowdAgent* a : agents_) {
    if (!Walking(*a) || !OnPath(*a)) continue;
    if (KeepsCorners(*a)) continue;
    const dtQueryFilter& filter = FilterOf(*a);
    a->ncorners = corners_.Find(a->corridor, query, IndexOf(*a), a->cornerVerts, a->cornerFlags,
                                a->cornerPolys, DT_CROWDAGENT_MAX_CORNERS, &polygons_);
    RememberCorners(*a);
    // A corner past the next one in sight is a shortcut.
    if ((a->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && a->ncorners > 0) {
      const float* next = &a->cornerVerts[std::min(1, a->ncorners - 1) * 3];
      a->corridor.optimizePathVisibility(next, a->params.pathOptimizationRange, &query, &filter);
    }
  }
}

bool CrowdStepper::KeepsCorners(const dtCrowdAgent& agent) {
  // One that takes no shortcuts along its path (far from the foci, where nobody sees one) and
  // found its corners last frame, on the same path toward the same end, steers by those this
  // frame: they lie a frame's step (3 cm at 2 m/s) behind where it stands. The next frame it
  // finds them anew.
  if (agent.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) return false;
  const size_t slot = static_cast<size_t>(IndexOf(agent));
  if (slot >= found_.size()) return false;
  Corners& found = found_[slot];
  const bool keep = found.frame + 1 == frame_ && found.path == agent.corridor.getPathCount() &&
                    found.first == agent.corridor.getFirstPoly() &&
                    std::memcmp(found.end, agent.corridor.getTarget(), sizeof(found.end)) == 0;
  if (keep) found.frame = kNoPlan;
  return keep;
}

void CrowdStepper::RememberCorners(const dtCrowdAgent& agent) {
  const size_t slot = static_cast<size_t>(IndexOf(agent));
  if (slot >= found_.size()) found_.resize(slot + 1);
  Corners& found = found_[slot];
  found.frame = frame_;
  found.path = agent.corridor.getPathCount();
  found.first = agent.corridor.getFirstPoly();
  dtVcopy(found.end, agent.corridor.getTarget());
}

void CrowdStepper::Steer() {
  for (dtCrowdAgent* a : agents_) {
    if (!Walking(*a) || a->targetState == DT_CROWDAGENT_TARGET_NONE) continue;
    float dvel[3] = {0, 0, 0};
    if (a->targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
      dtVcopy(dvel, a->targetPos);
      a->desiredSpeed = dtVlen(a->targetPos);
    } else {
      if (a->params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)
        SmoothSteer(*a, dvel);
      else
        StraightSteer(*a, dvel);
      const float slowDown = a->params.radius * kSlowDownRadii;
      const float scale = DistanceToGoal(*a, slowDown) / slowDown;
      a->desiredSpeed = a->params.maxSpeed;
      dtVscale(dvel, dvel, a->desiredSpeed * scale);
    }
    if (a->params.updateFlags & DT_CROWD_SEPARATION) {
      const float apart = a->params.collisionQueryRange;
      const float weight = a->params.separationWeight;
      float w = 0;
      float disp[3] = {0, 0, 0};
      for (int j = 0; j < a->nneis; ++j) {
        const dtCrowdAgent& other = first_[a->neis[j].idx];
        float diff[3];
        dtVsub(diff, a->npos, other.npos);
        diff[1] = 0;
        const float dist2 = dtVlenSqr(diff);
        if (dist2 < 0.00001f || dist2 > dtSqr(apart)) continue;
        const float dist = std::sqrt(dist2);
        dtVmad(disp, disp, diff, weight * (1.0f - dtSqr(dist / apart)) / dist);
        w += 1.0f;
      }
      if (w > 0.0001f) {
        dtVmad(dvel, dvel, disp, 1.0f / w);
        const float speed2 = dtVlenSqr(dvel);
        const float desired2 = dtSqr(a->desiredSpeed);
        if (speed2 > desired2) dtVscale(dvel, dvel, desired2 / speed2);
      }
    }
    dtVcopy(a->dvel, dvel);
  }
}

void CrowdStepper::PlanVelocities(const dtCrowd& crowd) {
  for (dtCrowdAgent* a : agents_) {
    if (!Walking(*a)) continue;
    if (!avoidance_ || !(a->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
      dtVcopy(a->nvel, a->dvel);
      continue;
    }
    if (KeepsPlan(*a)) continue;
    const dtObstacleAvoidanceParams& params =
        *crowd.getObstacleAvoidanceParams(a->params.obstacleAvoidanceType);
    if (AvoidanceSampler::Matches(params)) {
      sampler_.Begin(a->npos, a->params.radius, a->dvel);
      ForEachObstacle(
          *a, first_,
          [&](const dtCrowdAgent& o) {
            sampler_.AddCircle(o.npos, o.params.radius, o.vel, o.dvel);
          },
          [&](const float* s) { sampler_.AddSegment(s, s + 3); });
      sampler_.Sample(a->desiredSpeed, a->vel, a->nvel, params);
    } else {
      avoidance_->reset();
      ForEachObstacle(
          *a, first_,
          [&](const dtCrowdAgent& o) {
            avoidance_->addCircle(o.npos, o.params.radius, o.vel, o.dvel);
          },
          [&](const float* s) { avoidance_->addSegment(s, s + 3); });
      avoidance_->sampleVelocityAdaptive(a->npos, a->params.radius, a->desiredSpeed, a->vel,
                                         a->dvel, a->nvel, &params, nullptr);
    }
    RememberPlan(*a);
  }
}

bool CrowdStepper::KeepsPlan(const dtCrowdAgent& agent) {
  // An agent that planned last frame, wants what it wanted then and has as many neighbours and
  // walls keeps that plan one frame: its plans look seconds ahead. The next frame it plans anew.
  const size_t slot = static_cast<size_t>(IndexOf(agent));
  if (slot >= plans_.size()) return false;
  Plan& plan = plans_[slot];
  const bool keep = plan.frame + 1 == frame_ && plan.neighbours == agent.nneis &&
                    plan.walls == agent.boundary.getSegmentCount() &&
                    std::memcmp(plan.velocity, agent.nvel, sizeof(plan.velocity)) == 0 &&
                    dtVdist2DSqr(plan.wish, agent.dvel) <= dtSqr(kSameWish);
  if (keep) plan.frame = kNoPlan;
  return keep;
}

void CrowdStepper::RememberPlan(const dtCrowdAgent& agent) {
  const size_t slot = static_cast<size_t>(IndexOf(agent));
  if (slot >= plans_.size()) plans_.resize(slot + 1);
  Plan& plan = plans_[slot];
  plan.frame = frame_;
  plan.neighbours = agent.nneis;
  plan.walls = agent.boundary.getSegmentCount();
  dtVcopy(plan.wish, agent.dvel);
  dtVcopy(plan.velocity, agent.nvel);
}

void CrowdStepper::Integrate(float deltaTime) {
  for (dtCrowdAgent* a : agents_) {
    if (!Walking(*a)) continue;
    // The velocity turns toward the planned one no faster than the agent accelerates.
    const float maxDelta = a->params.maxAcceleration * deltaTime;
    float dv[3];
    dtVsub(dv, a->nvel, a->vel);
    const float ds = dtVlen(dv);
    if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
    dtVadd(a->vel, a->vel, dv);
    if (dtVlen(a->vel) > 0.0001f)
      dtVmad(a->npos, a->npos, a->vel, deltaTime);
    else
      dtVset(a->vel, 0, 0, 0);
  }
}

void CrowdStepper::Collide() {
  // Worked out across the floor alone: nobody is pushed up or down, and a squared distance
  // whose height part is nought is the same without it.
  for (int round = 0; round < kCollisionRounds; ++round) {
    for (dtCrowdAgent* a : agents_) {
      if (!Walking(*a)) continue;
      const int self = IndexOf(*a);
      const float x = a->npos[0], z = a->npos[2], radius = a->params.radius;
      float dispX = 0, dispZ = 0;
      float w = 0;
      for (int j = 0; j < a->nneis; ++j) {
        const dtCrowdAgent& other = first_[a->neis[j].idx];
        float diffX = x - other.npos[0], diffZ = z - other.npos[2];
        const float reach = radius + other.params.radius;
        float dist = diffX * diffX + diffZ * diffZ;
        if (dist > dtSqr(reach)) continue;
        dist = std::sqrt(dist);
        float pen = reach - dist;
        if (dist < 0.0001f) {
          // On top of each other: the two part sideways to their ways, each to its own side.
          const bool after = self > a->neis[j].idx;
          diffX = after ? -a->dvel[2] : a->dvel[2];
          diffZ = after ? a->dvel[0] : -a->dvel[0];
          pen = 0.01f;
        } else {
          pen = (1.0f / dist) * (pen * 0.5f) * kCollisionShare;
        }
        dispX = dispX + diffX * pen;
        dispZ = dispZ + diffZ * pen;
        w += 1.0f;
      }
      if (w > 0.0001f) {
        const float share = 1.0f / w;
        dispX *= share;
        dispZ *= share;
      }
      dtVset(a->disp, dispX, 0.0f, dispZ);
    }
    for (dtCrowdAgent* a : agents_)
      if (Walking(*a)) dtVadd(a->npos, a->npos, a->disp);
  }
}

bool CrowdStepper::StepOnPolygon(dtNavMeshQuery& query, dtCrowdAgent& agent) {
  // The move along the surface stops at once when it ends inside the polygon it starts on, and
  // the corridor takes the floor's height there.
  const dtPolyRef ref = agent.corridor.getFirstPoly();
  const PolygonCache::Polygon* polygon = polygons_.Find(*query.getAttachedNavMesh(), ref);
  if (!polygon || !polygon->ground || !polygon->Contains(agent.npos)) return false;
  float height = agent.corridor.getPos()[1];
  if (polygon->level)
    height = polygon->height;
  else
    query.getPolyHeight(ref, agent.npos, &height);
  agent.npos[1] = height;
  return true;
}

bool CrowdStepper::StepOnPath(dtNavMeshQuery& query, dtCrowdAgent& agent) {
  // The corridor's move leaves its path as it is when the step ends inside the first polygon,
  // unless that polygon comes again farther along: it cuts the path back to there. Only the
  // position is set, at the floor's height, with the path and its end put back as they were.
  const dtPolyRef* path = agent.corridor.getPath();
  const int count = agent.corridor.getPathCount();
  if (count == 0 || std::find(path + 1, path + count, path[0]) != path + count) return false;
  if (!StepOnPolygon(query, agent)) return false;
  float target[3];
  dtVcopy(target, agent.corridor.getTarget());
  path_.assign(path, path + count);
  agent.corridor.reset(path_[0], agent.npos);
  agent.corridor.setCorridor(target, path_.data(), count);
  return true;
}

void CrowdStepper::Move(dtNavMeshQuery& query) {
  for (dtCrowdAgent* a : agents_) {
    if (!Walking(*a)) continue;
    // Standing where the corridor has it, the move along the surface would leave it there; one
    // that stays on its polygon lands where it went, at the floor's height.
    const bool moved = std::memcmp(a->npos, a->corridor.getPos(), sizeof(a->npos)) != 0;
    if (moved && !(OnPath(*a) ? StepOnPath(query, *a) : StepOnPolygon(query, *a))) {
      a->corridor.movePosition(a->npos, &query, &FilterOf(*a));
      dtVcopy(a->npos, a->corridor.getPos());
    }
    // Without a path the corridor keeps only the polygon it stands on.
    if (!OnPath(*a)) {
      a->corridor.reset(a->corridor.getFirstPoly(), a->npos);
      a->partial = false;
    }
  }
}

}  // namespace engine
