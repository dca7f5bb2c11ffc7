#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/navigation/CrowdStepper.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationFocus.h"

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "polygon references are 32 bits here");

namespace {

// Ends of a path query may lie this far from the surface, in world units.
const glm::vec3 kPathSearchExtent{2.0f, 4.0f, 2.0f};

// Detour's weights for the sampled velocities: the wanted velocity counts most, then time to
// the first contact, then keeping the current velocity and passing on the agreed side.
dtObstacleAvoidanceParams AvoidanceParams(const AvoidanceSampling& sampling) {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = static_cast<unsigned char>(std::clamp(sampling.directions, 1, 32));
  p.adaptiveRings = static_cast<unsigned char>(std::clamp(sampling.rings, 1, 4));
  p.adaptiveDepth = static_cast<unsigned char>(std::clamp(sampling.refinements, 1, 8));
  return p;
}

// The filter's test of a polygon, which the library keeps to itself: one of its flags included
// and none excluded.
bool Passes(const dtQueryFilter& filter, const dtPoly& poly) {
  return (poly.flags & filter.getIncludeFlags()) != 0 &&
         (poly.flags & filter.getExcludeFlags()) == 0;
}

template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
  std::erase_if(list, [&](const Ref<T>& r) { return r == &item || !r; });
}

}  // namespace

NavigationWorld::NavigationWorld()
    : stepper_(std::make_unique<CrowdStepper>()), filter_(std::make_unique<dtQueryFilter>()) {}

NavigationWorld::~NavigationWorld() {
  Clear();
}

// ---------------------------------------------------------------- the surface

const NavMeshSurface* NavigationWorld::SceneSurface() const {
  for (const auto& surface : surfaces_)
    if (surface) return surface.get();
  return nullptr;
}

bool NavigationWorld::Build() {
  Clear();
  const NavMeshSurface* surface = SceneSurface();
  builtSettings_ = surface ? surface->settings : defaultSettings;
  crowdSettings_ = surface ? surface->crowd : defaultCrowdSettings;
  NavMeshGeometry geometry;
  for (const auto& source : sources_)
    if (source) source->AppendTo(geometry);
  if (geometry.empty()) {
    PlaceAgents();
    return false;
  }
  NavMeshBuildResult built = NavMeshBuilder::Build(geometry, builtSettings_);
  if (!built) {
    Log::Line(built.error);
    PlaceAgents();
    return false;
  }
  mesh_ = std::move(built.mesh);
  polygons_ = built.polygons;
  if (!CreateCrowd()) {
    Log::Line("navigation: setting up the crowd failed; there is no walkable surface");
    Clear();
  }
  PlaceAgents();
  return hasSurface();
}

bool NavigationWorld::CreateCrowd() {
  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes))) return false;
  return CreateCrowdOf(kFirstCrowdSlots);
}

bool NavigationWorld::CreateCrowdOf(int slots) {
  crowd_.reset(dtAllocCrowd());
  stepper_->Forget();
  crowdSlots_ = slots;
  if (!crowd_ || !crowd_->init(slots, kMaxAgentRadius, mesh_.get())) return false;
  const dtObstacleAvoidanceParams roomy = AvoidanceParams(crowdSettings_.sampling);
  const dtObstacleAvoidanceParams crowded = AvoidanceParams(crowdSettings_.crowdedSampling);
  crowd_->setObstacleAvoidanceParams(kRoomyAvoidance, &roomy);
  crowd_->setObstacleAvoidanceParams(kCrowdedAvoidance, &crowded);

  return true;
}

bool NavigationWorld::GrowCrowd() {
  if (!crowd_ || crowdSlots_ >= kMaxAgents) return false;
  struct Moved {
    NavMeshAgent* agent;
    glm::vec3 velocity;
  };
  std::vector<Moved> placed;
  for (const auto& agent : agents_) {
    NavMeshAgent* a = agent.get();
    if (!a || !a->isOnNavMesh()) continue;
    placed.push_back({a, a->velocity()});
    a->LeaveCrowd(false);
  }
  if (!CreateCrowdOf(std::min(2 * crowdSlots_, kMaxAgents))) {
    Log::Line("navigation: growing the crowd failed; there is no walkable surface");
    Clear();
    return false;
  }
  for (const Moved& m : placed)
    if (m.agent->Place(m.agent->transform().position()))
      dtVcopy(m.agent->CrowdAgent()->vel, &m.velocity.x);
  return true;
}

void NavigationWorld::Clear() {
  // Agents forget their crowd slots before the crowd goes, so none is removed twice.
  for (const auto& agent : agents_)
    if (agent) agent->LeaveCrowd(false);
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  hints_.Forget();
  polygons_ = 0;
  crowdSlots_ = 0;
}

void NavigationWorld::PlaceAgents() {
  for (const auto& agent : agents_)
    if (agent) agent->Place(agent->transform().position());
}

int NavigationWorld::agentCount() const {
  return static_cast<int>(std::count_if(agents_.begin(), agents_.end(),
                                        [](const auto& a) { return a && a->isOnNavMesh(); }));
}

// ---------------------------------------------------------------- queries

bool NavigationWorld::FindNearestIn(const glm::vec3& point, const glm::vec3& halfExtents,
                                    glm::vec3& nearest, unsigned int& polygon) const {
  polygon = 0;
  const dtStatus status =
      query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &polygon, &nearest.x);
  return dtStatusSucceed(status) && polygon != 0;
}

bool NavigationWorld::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents,
                                  glm::vec3& nearest, unsigned int& polygon) const {
  polygon = 0;
  if (!query_) return false;
  // Most points asked for stand on the surface (a fighter's feet, a spawn point): the small box
  // finds them among a few polygons. A hit no farther than the box's narrowest half-extent is
  // the nearest in the wide box too, as everything outside the small box lies farther off.
  const glm::vec3 nearBox = glm::min(halfExtents, kNearSearchExtent);
  const float sure = std::min({nearBox.x, nearBox.y, nearBox.z});
  if (nearBox != halfExtents && FindNearestIn(point, nearBox, nearest, polygon) &&
      glm::distance(point, nearest) <= sure)
    return true;
  return FindNearestIn(point, halfExtents, nearest, polygon);
}

bool NavigationWorld::FindNearestFrom(unsigned int hint, const glm::vec3& point,
                                      const glm::vec3& halfExtents, glm::vec3& nearest,
                                      unsigned int& polygon) const {
  // A point standing on the hinted polygon (within a step's height) is as near as a point gets;
  // this is the search's own rule for points over a polygon.
  float height = 0.0f;
  if (query_ && hint != 0 && HeightOn(hint, point, height) &&
      std::abs(height - point.y) <= builtSettings_.agentMaxClimb) {
    nearest = {point.x, height, point.z};
    polygon = hint;
    return true;
  }
  return FindNearest(point, halfExtents, nearest, polygon);
}

bool NavigationWorld::HeightOn(unsigned int polygon, const glm::vec3& point, float& height) const {
  // Over a level ground polygon the height lookup finds the one height of its corners and its
  // detail, once the point is over the polygon by the lookup's own crossing test, which the
  // cached edges make to the bit without a call.
  const PolygonCache::Polygon* cached = hints_.Find(*mesh_, polygon);
  if (cached && cached->level && std::isfinite(point.x) && std::isfinite(point.z)) {
    if (!cached->Contains(&point.x)) return false;
    height = cached->height;
    return true;
  }
  return dtStatusSucceed(query_->getPolyHeight(polygon, &point.x, &height));
}

bool NavigationWorld::StraightWalk(unsigned int fromPolygon, const glm::vec3& from,
                                   unsigned int toPolygon, const glm::vec3& to) const {
  if (!query_ || fromPolygon == 0 || toPolygon == 0) return false;
  if (const std::optional<bool> walked = WalkLine(fromPolygon, from, toPolygon, to)) return *walked;
  dtPolyRef visited[kMaxStraightWalkPolygons];
  dtRaycastHit hit{};
  hit.path = visited;
  hit.maxPath = kMaxStraightWalkPolygons;
  const dtStatus status = query_->raycast(fromPolygon, &from.x, &to.x, filter_.get(), 0, &hit);
  // A line crossing more polygons than are kept may end anywhere: it counts as blocked.
  if (dtStatusFailed(status) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return false;
  return hit.t == FLT_MAX && hit.pathCount > 0 && visited[hit.pathCount - 1] == toPolygon;
}

std::optional<bool> NavigationWorld::WalkLine(unsigned int polygon, const glm::vec3& from,
                                              unsigned int toPolygon, const glm::vec3& to) const {
  // The ray along the surface as the query casts it, for the one answer asked of it: from
  // polygon to polygon across the edge the line leaves by, until the line ends inside one or
  // meets an edge with no way over. The same test of the line against each polygon's corners
  // in the same order, the same links taken. The query's checks of what it is given come first.
  if (!dtVisfinite(&from.x) || !dtVisfinite(&to.x)) return std::nullopt;
  const dtNavMesh& mesh = *mesh_;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(polygon, &tile, &poly))) return std::nullopt;
  for (int crossed = 1;; ++crossed) {
    const PolygonCache::Polygon* corners = hints_.Find(mesh, polygon);
    float tmin = 0.0f, tmax = 0.0f;
    int segMin = -1, segMax = -1;
    if (!corners || !dtIntersectSegmentPoly2D(&from.x, &to.x, corners->verts, corners->count, tmin,
                                              tmax, segMin, segMax))
      return false;
    // Crossing more polygons than the ray keeps counts as blocked.
    if (crossed > kMaxStraightWalkPolygons) return false;
    if (segMax == -1) return polygon == toPolygon;
    dtPolyRef next = 0;
    const dtMeshTile* nextTile = nullptr;
    const dtPoly* nextPoly = nullptr;
    for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next) {
      const dtLink& link = tile->links[i];
      if (link.edge != segMax) continue;
      mesh.getTileAndPolyByRefUnsafe(link.ref, &nextTile, &nextPoly);
      if (nextPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      if (!Passes(*filter_, *nextPoly)) continue;
      // A link over part of a tile's border edge: the ray measures where the line crosses it.
      if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) return std::nullopt;
      next = link.ref;
      break;
    }
    if (next == 0) return false;  // a wall
    polygon = next;
    tile = nextTile;
    poly = nextPoly;
  }
}

bool NavigationWorld::SlideEnd(dtPathCorridor& corridor, const glm::vec3& to) const {
  // The move along the surface from the end stops at once when `to` lies inside the end's own
  // polygon: the end lands on `to`, and the path is cut back to where that polygon first comes.
  // Chasing a target that walks on, most moves of the end stay in its polygon.
  const int count = corridor.getPathCount();
  const dtPolyRef* path = corridor.getPath();
  if (query_ && count > 0 && count <= kMaxPathPolygons && dtVisfinite(corridor.getTarget()) &&
      dtVisfinite(&to.x)) {
    const dtPolyRef last = path[count - 1];
    const PolygonCache::Polygon* polygon = hints_.Find(*mesh_, last);
    if (polygon && polygon->ground && polygon->Contains(&to.x)) {
      const int kept = static_cast<int>(std::find(path, path + count, last) - path) + 1;
      dtPolyRef slid[kMaxPathPolygons];
      std::copy(path, path + kept, slid);
      corridor.setCorridor(&to.x, slid, kept);
      return true;
    }
  }
  return query_ && corridor.moveTargetPosition(&to.x, query_.get(), filter_.get());
}

bool NavigationWorld::SamplePosition(const glm::vec3& point, NavMeshHit& hit,
                                     float maxDistance) const {
  hit = NavMeshHit{};
  if (!(maxDistance >= 0.0f)) return false;
  glm::vec3 nearest;
  unsigned int polygon = 0;
  if (!FindNearest(point, glm::vec3(maxDistance), nearest, polygon)) return false;
  const float distance = glm::distance(point, nearest);
  if (distance > maxDistance) return false;
  hit = {nearest, distance, true};
  return true;
}

NavMeshPath NavigationWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
  NavMeshPath path;
  glm::vec3 start, end;
  dtPolyRef startPoly = 0, endPoly = 0;
  if (!FindNearest(from, kPathSearchExtent, start, startPoly) ||
      !FindNearest(to, kPathSearchExtent, end, endPoly))
    return path;

  dtPolyRef polys[kMaxPathPolygons];
  int count = 0;
  const dtStatus status = query_->findPath(startPoly, endPoly, &start.x, &end.x, filter_.get(),
                                           polys, &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return path;
  const bool partial = polys[count - 1] != endPoly || dtStatusDetail(status, DT_PARTIAL_RESULT);
  // A partial path ends at the reachable point nearest to the asked end.
  if (partial) query_->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);

  float corners[kMaxPathPolygons * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys, count, corners, nullptr,
                                              nullptr, &cornerCount, kMaxPathPolygons)))
    return path;
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return path;
}

// ---------------------------------------------------------------- the frame

void NavigationWorld::OnNavigation(float deltaTime) {
  if (!crowd_ || deltaTime <= 0.0f) return;
  focusPoints_.clear();
  for (const auto& focus : foci_)
    if (focus) focusPoints_.push_back(focus->transform().position());
  const int stride = std::max(crowdSettings_.distantFrameStride, 1);
  frame_ = (frame_ + 1) % stride;
  coastFrame_ = frame_ != 0;
  // Agents only move here; none is enabled or disabled, so those alive before the crowd's
  // step are alive after it, and the second pass need not ask each of them again.
  stepping_.clear();
  for (const auto& agent : agents_)
    if (NavMeshAgent* a = agent.get()) {
      a->BeforeCrowdUpdate(deltaTime);
      stepping_.push_back(a);
    }
  stepper_->Step(*crowd_, *query_, deltaTime);
  for (NavMeshAgent* a : stepping_) a->AfterCrowdUpdate(deltaTime);
}

bool NavigationWorld::InDetail(const glm::vec3& point) const {
  const float range = crowdSettings_.detailRange;
  if (focusPoints_.empty() || range <= 0.0f) return true;
  const float range2 = range * range;
  for (const glm::vec3& focus : focusPoints_) {
    const float dx = point.x - focus.x, dz = point.z - focus.z;
    if (dx * dx + dz * dz <= range2) return true;
  }
  return false;
}

void NavigationWorld::OnSceneUnloading() {
  Clear();
}

void NavigationWorld::OnSceneLoaded(int /*index*/) {
  Build();
}

// ---------------------------------------------------------------- registration

void NavigationWorld::Register(NavMeshSource& source) {
  Add(sources_, source);
}
void NavigationWorld::Unregister(NavMeshSource& source) {
  Remove(sources_, source);
}
void NavigationWorld::Register(NavMeshSurface& surface) {
  Add(surfaces_, surface);
}
void NavigationWorld::Unregister(NavMeshSurface& surface) {
  Remove(surfaces_, surface);
}
void NavigationWorld::Register(NavMeshAgent& agent) {
  Add(agents_, agent);
}
void NavigationWorld::Unregister(NavMeshAgent& agent) {
  Remove(agents_, agent);
}

void NavigationWorld::Register(NavigationFocus& focus) {
  Add(foci_, focus);
}
void NavigationWorld::Unregister(NavigationFocus& focus) {
  Remove(foci_, focus);
}

}  // namespace engine
