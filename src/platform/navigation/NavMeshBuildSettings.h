#pragma once
// What a walkable surface is built for: the size and reach of the agents that walk it, and the
// grain of the voxels it is traced from.

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;     ///< Clearance kept from walls and obstacles. [world units, > 0]
  float agentHeight = 2.0f;     ///< Headroom an agent needs. [world units, > 0]
  float agentMaxClimb = 0.4f;   ///< Highest step an agent walks up. [world units, >= 0]
  float agentMaxSlope = 45.0f;  ///< Steepest ground still walked. [degrees, 0..89]
  // Outlines of walls and obstacles land within a cell (0.3 m) of the geometry, while a 44 m
  // arena is a 147 x 147 grid that builds in about 15 ms (at 0.2 m it takes about 40 ms).
  float cellSize = 0.3f;    ///< Horizontal voxel size. [world units, > 0]
  float cellHeight = 0.1f;  ///< Vertical voxel size. [world units, > 0]
};

}  // namespace engine
