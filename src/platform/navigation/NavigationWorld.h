#pragma once
// The navigation service: the scene's walkable surface (Detour mesh and query), built from the
// enabled NavMeshSources when a scene has loaded, and the crowd that steers every enabled
// NavMeshAgent on it after the frame's Update and routines.

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/navigation/CrowdSettings.h"
#include "platform/navigation/DetourPtr.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/PolygonCache.h"

class dtPathCorridor;
class dtQueryFilter;

namespace engine {

class CrowdStepper;
class NavMeshAgent;
class NavigationFocus;
class NavMeshSource;
class NavMeshSurface;

class NavigationWorld : public EngineSystem {
 public:
  // Crowd capacity: a 500-monster wave with room for the fighters. Agents past it stay off the
  // surface (logged), as Detour refuses them.
  static constexpr int kMaxAgents = 520;
  // Slots the crowd starts with, doubled whenever they run out, up to kMaxAgents: Detour walks
  // every slot each frame, used or not, and a normal wave with its fighters fits in 64.
  static constexpr int kFirstCrowdSlots = 64;
  // Largest agent radius the crowd is set up for, in world units (a boss three times the size
  // of a 0.5 m monster, with margin). Larger radii are clamped to it.
  static constexpr float kMaxAgentRadius = 2.0f;
  // Search nodes for queries; a path across a 44 m arena visits far fewer polygons.
  static constexpr int kMaxQueryNodes = 2048;
  static constexpr int kMaxPathPolygons = 256;
  // Polygons a straight walk may cross; the arena's longest line crosses a few dozen.
  static constexpr int kMaxStraightWalkPolygons = 64;

  NavigationWorld();
  ~NavigationWorld() override;

  // Settings for scenes that have no enabled NavMeshSurface.
  NavMeshBuildSettings defaultSettings;
  CrowdSettings defaultCrowdSettings;

  // Builds the surface from every enabled source with the scene's settings, replacing the old
  // one; enabled agents are placed on it again where their objects stand. False (and no
  // surface) when there is no geometry or the build fails; a failure is logged. The surface
  // does not follow sources that move or appear later: build again after changing them.
  bool Build();
  // Drops the surface; agents stay enabled and report that they are not on it.
  void Clear();
  bool hasSurface() const { return mesh_ != nullptr; }
  int polygonCount() const { return polygons_; }
  // The settings the current surface was built with: the default agent radius and height.
  const NavMeshBuildSettings& settings() const { return builtSettings_; }
  // How the current surface's crowd steers.
  const CrowdSettings& crowdSettings() const { return crowdSettings_; }
  // The crowd's avoidance settings: 0 with room around the agent, 1 in a pack.
  static constexpr unsigned char kRoomyAvoidance = 0, kCrowdedAvoidance = 1;
  int agentCount() const;  // agents placed on the surface
  int crowdSlots() const { return crowdSlots_; }

  bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance) const;
  NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;

  void OnNavigation(float deltaTime) override;
  void OnSceneUnloading() override;
  void OnSceneLoaded(int index) override;

  // ---- component side ----
  void Register(NavMeshSource& source);
  void Unregister(NavMeshSource& source);
  void Register(NavMeshSurface& surface);
  void Unregister(NavMeshSurface& surface);
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Register(NavigationFocus& focus);
  void Unregister(NavigationFocus& focus);

  // ---- agent side ----
  dtCrowd* crowd() const { return crowd_.get(); }
  // Makes room for one more agent: a crowd twice the size, with every placed agent moved over
  // where it stands, at its velocity. False when the crowd is at kMaxAgents already.
  bool GrowCrowd();
  dtNavMeshQuery* query() const { return query_.get(); }
  const dtQueryFilter& filter() const { return *filter_; }
  // A nearest-point search looks in this box first (half-extents, world units): a point on the
  // surface is found among a handful of polygons instead of every one within a wide box.
  static inline const glm::vec3 kNearSearchExtent{0.5f, 1.0f, 0.5f};
  // False when the scene has a focus and point lies beyond the crowd's detail range of every
  // one, as the foci stood when this frame's navigation began.
  bool InDetail(const glm::vec3& point) const;
  // True on the frames the crowd leaves distant agents that may coast out of its update.
  bool CoastFrame() const { return coastFrame_; }

  // The surface point nearest to point within the box of halfExtents around it, and its polygon
  // (a Detour polygon reference).
  bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& nearest,
                   unsigned int& polygon) const;
  // The same, asking the polygon hint first: a target that walks on seldom leaves its polygon
  // between two frames. hint 0 (none) or a stale polygon costs the full search.
  bool FindNearestFrom(unsigned int hint, const glm::vec3& point, const glm::vec3& halfExtents,
                       glm::vec3& nearest, unsigned int& polygon) const;

  // True when the straight line from `from` (on fromPolygon) to `to` stays on the walkable
  // surface and ends on toPolygon.
  bool StraightWalk(unsigned int fromPolygon, const glm::vec3& from, unsigned int toPolygon,
                    const glm::vec3& to) const;
  // Moves the corridor's end to `to` along the surface as the corridor's own move of its target
  // does, to the bit; false when that move fails.
  bool SlideEnd(dtPathCorridor& corridor, const glm::vec3& to) const;

 private:
  const NavMeshSurface* SceneSurface() const;
  // The floor's height on polygon under point, as Detour's lookup finds it; false when point is
  // not over it.
  bool HeightOn(unsigned int polygon, const glm::vec3& point, float& height) const;
  // StraightWalk's answer from a walk over the polygons the line crosses; none where that is
  // left to the query's own ray.
  std::optional<bool> WalkLine(unsigned int polygon, const glm::vec3& from, unsigned int toPolygon,
                               const glm::vec3& to) const;
  bool FindNearestIn(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& nearest,
                     unsigned int& polygon) const;
  bool CreateCrowd();
  bool CreateCrowdOf(int slots);
  void PlaceAgents();

  NavMeshPtr mesh_;
  NavMeshQueryPtr query_;
  CrowdPtr crowd_;
  std::unique_ptr<CrowdStepper> stepper_;  // moves the crowd's agents on each frame
  std::unique_ptr<dtQueryFilter> filter_;
  // The polygons destinations were last found on, asked again as hints every retarget, and
  // those straight walks cross.
  mutable PolygonCache hints_;
  NavMeshBuildSettings builtSettings_;
  CrowdSettings crowdSettings_;
  int polygons_ = 0;
  int crowdSlots_ = 0;

  std::vector<Ref<NavMeshSource>> sources_;
  std::vector<Ref<NavMeshSurface>> surfaces_;
  std::vector<Ref<NavMeshAgent>> agents_;
  // The agents alive this frame, between the two passes over them round the crowd's step.
  std::vector<NavMeshAgent*> stepping_;
  std::vector<Ref<NavigationFocus>> foci_;
  std::vector<glm::vec3> focusPoints_;
  int frame_ = 0;
  bool coastFrame_ = false;
};

}  // namespace engine
