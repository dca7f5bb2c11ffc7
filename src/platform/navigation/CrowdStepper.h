#pragma once
// The crowd's frame, worked out here on Detour's own parts (path corridors, local boundaries,
// obstacle avoidance, surface queries) for the agents the crowd holds. The crowd keeps its
// agents, their move requests and its path searches; everything else a frame does for an agent
// is done here as our agents need it: neighbours from an exact grid instead of a capped scan
// of coarse cells, no checks that polygons are still there (the surface never changes under a
// crowd: a new surface brings a new crowd), and no move along the surface for an agent that
// stands where it stood or steps within the polygon it stands on. Velocities are sampled by our
// own sampler, which chooses what Detour's avoidance query chooses at less cost.

#include <memory>
#include <vector>

#include "platform/navigation/AvoidanceSampler.h"
#include "platform/navigation/CornerFinder.h"
#include "platform/navigation/NeighbourGrid.h"
#include "platform/navigation/PolygonCache.h"
#include "platform/navigation/WallGrid.h"

class dtCrowd;
class dtNavMeshQuery;
class dtObstacleAvoidanceQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace engine {

class CrowdStepper {
 public:
  CrowdStepper();
  ~CrowdStepper();

  // Moves every active agent of crowd on by deltaTime (seconds, > 0), using query on the
  // crowd's surface.
  void Step(dtCrowd& crowd, dtNavMeshQuery& query, float deltaTime);
  // Drops what it keeps of the agents between frames; for a new crowd.
  void Forget();

 private:
  void Gather(dtCrowd& crowd);
  void CheckPaths(float deltaTime);
  void Search(dtCrowd& crowd, dtNavMeshQuery& query);
  void OptimizeTopology(dtNavMeshQuery& query, float deltaTime);
  void FindNeighbours(dtNavMeshQuery& query);
  const float* BoundaryCentre(const dtCrowdAgent& agent);
  void UpdateBoundary(dtNavMeshQuery& query, dtCrowdAgent& agent, float range);
  void RestoreBoundary(dtNavMeshQuery& query, dtCrowdAgent& agent);
  void FindCorners(dtNavMeshQuery& query);
  bool KeepsCorners(const dtCrowdAgent& agent);
  void RememberCorners(const dtCrowdAgent& agent);
  void Steer();
  void PlanVelocities(const dtCrowd& crowd);
  bool KeepsPlan(const dtCrowdAgent& agent);
  void RememberPlan(const dtCrowdAgent& agent);
  void Integrate(float deltaTime);
  void Collide();
  void Move(dtNavMeshQuery& query);
  bool StepOnPolygon(dtNavMeshQuery& query, dtCrowdAgent& agent);
  bool StepOnPath(dtNavMeshQuery& query, dtCrowdAgent& agent);

  const dtQueryFilter& FilterOf(const dtCrowdAgent& agent) const;
  int IndexOf(const dtCrowdAgent& agent) const;

  const dtCrowd* crowd_ = nullptr;     // the one being stepped
  dtCrowdAgent* first_ = nullptr;      // its slot 0
  std::vector<dtCrowdAgent*> agents_;  // active this frame
  std::vector<unsigned char> wasActive_;
  // Detour's avoidance query, for samplings our own sampler does not match.
  std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> avoidance_;
  AvoidanceSampler sampler_;
  NeighbourGrid grid_;
  // What the neighbour search reads of each agent filed in the grid, by the agent's place in
  // agents_: its height above the floor, its own height and its slot, side by side rather than
  // spread over the crowd's agents.
  struct Filed {
    float y, height;
    int index;
  };
  std::vector<Filed> filed_;
  std::vector<unsigned int> path_;  // a corridor's path, put back after its position is set
  // An agent's last avoidance plan: the frame it was made, for how many neighbours and walls and
  // what wish (desired velocity), and the velocity it chose.
  static constexpr long long kNoPlan = -2;
  struct Plan {
    long long frame = kNoPlan;
    int neighbours = 0, walls = 0;
    float wish[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};
  };
  std::vector<Plan> plans_;
  // Where an agent's corners were last found: the frame, and the path's length, first polygon
  // and end then.
  struct Corners {
    long long frame = kNoPlan;
    int path = 0;
    unsigned int first = 0;
    float end[3] = {0, 0, 0};
  };
  std::vector<Corners> found_;
  // Where an agent's local boundary was last looked round, by slot: the boundary itself keeps
  // that only when it found walls or stood elsewhere; a look round no wall leaves it as it was,
  // holding none. Also where the boundary itself was centred then, which changes when the crowd
  // looks round for it or hands its slot to a new agent.
  struct Centre {
    float at[3];
    float seen[3];
  };
  std::vector<Centre> centres_;
  CornerFinder corners_;
  PolygonCache polygons_;
  WallGrid walls_;
  long long frame_ = 0;
};

}  // namespace engine
