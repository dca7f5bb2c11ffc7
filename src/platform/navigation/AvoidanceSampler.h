#pragma once
// Detour's adaptive velocity sampling (dtObstacleAvoidanceQuery::sampleVelocityAdaptive) worked
// out again for the crowd, to the bit: the same velocities tried in the same order, each
// penalised by the same operations on the same numbers, so the same one wins. What stays the same
// from one velocity to the next (each neighbour's offset and clearance, each wall's direction
// and offset from the agent) is worked out once a plan as it is added instead of once a
// velocity, the pattern's turns once for each number of directions instead of every plan, and
// four velocities are scored at once, each in its own lane. Detour stops scoring a velocity as
// soon as it cannot beat the best so far; here the contacts of four velocities are worked out
// only when one of them could still beat it, and then chosen among in Detour's order by
// Detour's tests, which chooses the same one.

#include <DetourObstacleAvoidance.h>

#include <vector>

#include "platform/core/Floats4.h"

namespace engine {

class AvoidanceSampler {
 public:
  // At most maxCircles neighbours and maxSegments walls a plan; more are left out, as Detour's
  // query leaves them out.
  AvoidanceSampler(int maxCircles, int maxSegments);

  // Starts a plan, with no neighbours or walls yet, for an agent of radius rad at pos (3 floats)
  // wanting dvel.
  void Begin(const float* pos, float rad, const float* dvel);
  // A neighbour at pos of radius rad, going at vel and wanting dvel (3 floats each).
  void AddCircle(const float* pos, float rad, const float* vel, const float* dvel);
  // A wall from p to q (3 floats each).
  void AddSegment(const float* p, const float* q);

  // Whether Sample gives what Detour gives for params: for an even number of directions its
  // pattern holds one velocity it never wrote, which nothing can match.
  static bool Matches(const dtObstacleAvoidanceParams& params);
  // The velocity (nvel, 3 floats) Detour's adaptive sampling chooses for the agent of the plan
  // going at vel, no faster than vmax, among the neighbours and walls added since Begin. params
  // must be ones Matches holds for.
  void Sample(float vmax, const float* vel, float* nvel, const dtObstacleAvoidanceParams& params);

 private:
  // A neighbour as each velocity meets it, in every lane: its offset from the agent (s) and how
  // far that is beyond touching (c, squared), its velocity, and the two directions that pick
  // the side to pass it on.
  struct Near {
    Floats4 sx, sz, c;
    Floats4 vx, vz;
    Floats4 dpx, dpz, npx, npz;
  };
  // A wall as each velocity meets it, in every lane: along it (v), from its start to the agent
  // (w), and v across w; one the agent touches stops any velocity that does not turn away.
  struct Wall {
    Floats4 vx, vz, wx, wz, across;
    bool touch;
  };
  // The velocities of one refinement, four to a lane group: each one, whether it is within
  // reach (all ones), what straying from the wanted and current velocity costs, the time to its
  // first contact and its whole penalty.
  static constexpr int kMostSamples = DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1;
  static constexpr int kLaneSamples = (kMostSamples + 3) / 4 * 4;
  struct Samples {
    alignas(16) float vx[kLaneSamples], vz[kLaneSamples];
    alignas(16) int within[kLaneSamples];
    alignas(16) float vpen[kLaneSamples], vcpen[kLaneSamples];
    alignas(16) float tmin[kLaneSamples], penalty[kLaneSamples];
    bool scored[kLaneSamples / 4];
  };

  int Pattern(int divs, int rings);
  void Candidates(const float* res, float cr, float reach2, int count);
  void Contacts(int from);
  int Best(int count);

  float pos_[3] = {0, 0, 0}, dvel_[3] = {0, 0, 0}, vel_[3] = {0, 0, 0};
  float rad_ = 0;
  // Room for the most the plan takes, and how many it holds.
  std::vector<Near> near_;
  std::vector<Wall> walls_;
  size_t nears_ = 0, walled_ = 0;
  // The pattern's turns between directions and by half of one, for turnDivs_ directions.
  int turnDivs_ = 0;
  float turnCos_ = 0, turnSin_ = 0, halfCos_ = 0, halfSin_ = 0;
  // Of the plan under way: its weights and horizon, and the pattern (x, z).
  float weightDesVel_ = 0, weightCurVel_ = 0, weightSide_ = 0, weightToi_ = 0;
  float horizTime_ = 0, invHorizTime_ = 0, invVmax_ = 0;
  alignas(16) float patternX_[kLaneSamples] = {}, patternZ_[kLaneSamples] = {};
  Samples samples_;
};

}  // namespace engine
