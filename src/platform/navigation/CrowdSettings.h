#pragma once
// How the crowd steers its agents: how far each one looks for neighbours and walls, how far
// ahead it straightens its path, how hard agents keep apart, and how finely an agent samples
// velocities to steer around the others (finely with room around it, coarsely in a pack).

namespace engine {

// Velocities tried around the wanted one: directions on each ring, rings, and refinements, each
// refinement trying the pattern again at half the size around the best so far.
struct AvoidanceSampling {
  int directions = 5;   ///< [1..32]
  int rings = 2;        ///< [1..4]
  int refinements = 2;  ///< [1..]
};

struct CrowdSettings {
  float collisionQueryRadii = 8.0f;     ///< Neighbours and walls this many radii off steer it.
  float pathOptimizationRadii = 30.0f;  ///< A path is straightened this many radii ahead.
  float separationWeight = 2.0f;        ///< How hard agents keep apart. [>= 0]
  AvoidanceSampling sampling;           ///< With room around the agent.
  // An agent with at least this many neighbours (of the six the crowd tracks) within its query
  // range samples the coarse way; 0 never does.
  int crowdedNeighbours = 0;
  AvoidanceSampling crowdedSampling{5, 2, 1};
  // A moving agent looks this often (seconds) whether its destination lies in a straight line
  // over the walkable surface; while it does, the agent heads straight for it and the crowd
  // keeps no path for it. 0 always follows a path.
  float straightLookInterval = 0.2f;
  // Agents farther than this (world units, across the floor) from every NavigationFocus sample
  // no velocities: separation and the crowd's collision handling keep them apart. 0 samples for
  // all of them.
  float detailRange = 0.0f;
  // Those agents look at most this many radii for neighbours and walls: enough to be kept apart.
  float distantQueryRadii = 8.0f;
  // Of those, the ones running with no wall in their range, or straight with every wall more
  // than a body's width beyond where a frame takes them, move with the crowd one frame in this
  // many and coast on at their velocity in between, where nothing they could reach stands in
  // their way; so do nearer ones running straight with nobody in range, and any standing
  // still with nobody in range sits those frames out. 1 moves them all with the crowd every
  // frame.
  int distantFrameStride = 1;
};

}  // namespace engine
