// Agents on small fixture arenas: paths around walls, stop and resume, arrival at the stopping
// distance, pooled objects placed again, turning, and every way of having no surface.
#include <gtest/gtest.h>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/navigation/CornerFinder.h"
#include "platform/navigation/CrowdStepper.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationFocus.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/PolygonCache.h"
#include "platform/navigation/WallGrid.h"

namespace {

using engine::Engine;
using engine::NavigationWorld;
using engine::NavMeshAgent;
using engine::NavMeshSource;
using engine::Scene;
using engine::SceneObject;
using engine::Transform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBattle = 1;
constexpr int kEmpty = 0;

// The arena: a 20 x 20 floor whose top is at y = 0, and a wall along z = 0 from x = -10 to
// x = 5, so the way from one side to the other goes through the gap at 5 < x < 10.
constexpr float kWallEndX = 5.0f;
constexpr float kWallHalfThickness = 0.25f;
const glm::vec3 kSouth{-3.0f, 0.0f, -4.0f};
const glm::vec3 kNorth{-3.0f, 0.0f, 4.0f};

void AddBox(Scene& s, const char* name, glm::vec3 position, glm::vec3 size, bool walkable) {
  SceneObject& o = s.Create(name);
  o.transform().SetPosition(position);
  o.transform().SetLocalScale(size);
  o.AddComponent<NavMeshSource>().AddBox({0, 0, 0}, {1, 1, 1}).walkable = walkable;
}

void BuildArena(Scene& s) {
  AddBox(s, "Floor", {0, -0.25f, 0}, {20, 0.5f, 20}, true);
  AddBox(s, "Wall", {-2.5f, 1.0f, 0}, {15, 2, 2 * kWallHalfThickness}, false);
}

glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.z};
}
float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(Flat(a), Flat(b));
}

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

bool InsideWall(const glm::vec3& p) {
  return p.x < kWallEndX && p.x > -10.0f && std::abs(p.z) < kWallHalfThickness;
}

// Log lines, from the trace.
class LogCapture : public engine::TraceSink {
 public:
  LogCapture() : previous_(engine::Trace::sink()) { engine::Trace::SetSink(this); }
  ~LogCapture() override { engine::Trace::SetSink(previous_); }
  void Write(long long, double, const engine::TraceEvent& e) override {
    if (e.kind() == "log") lines.push_back(e.fields());
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;

 private:
  engine::TraceSink* previous_;
};

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    engine::Log::SetEcho(false);
    nav = &world.AddSystem(std::make_unique<NavigationWorld>());
  }
  ~NavigationTest() override { engine::Log::SetEcho(true); }

  // Loads the arena with one agent at start, plus whatever extra adds.
  NavMeshAgent& LoadArenaWithAgent(glm::vec3 start, std::function<void(Scene&)> extra = {}) {
    world.RegisterScene(kBattle, [start, extra](Scene& s) {
      BuildArena(s);
      SceneObject& monster = s.Create("monster");
      monster.transform().SetPosition(start);
      monster.AddComponent<NavMeshAgent>();
      if (extra) extra(s);
    });
    world.LoadSceneNow(kBattle);
    return *world.Find("monster")->GetComponent<NavMeshAgent>();
  }

  // Steps until done() or the time is up; false on time-out.
  bool RunUntil(const std::function<bool()>& done, float seconds,
                const std::function<void()>& eachFrame = {}) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      world.Step(kFrame);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }
  void Run(float seconds) {
    RunUntil([] { return false; }, seconds);
  }

  LogCapture log;
  Engine world{1};
  NavigationWorld* nav = nullptr;
};

TEST_F(NavigationTest, ArenaLoadBuildsSurfaceWhosePathGoesAroundTheWall) {
  LoadArenaWithAgent(kSouth);
  ASSERT_TRUE(nav->hasSurface());

  engine::NavMeshPath path;
  ASSERT_TRUE(engine::NavMesh::CalculatePath(kSouth, kNorth, path));
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  bool throughGap = false;
  for (const glm::vec3& c : path.corners) throughGap = throughGap || c.x > kWallEndX;
  EXPECT_TRUE(throughGap);
  EXPECT_LT(FlatDistance(path.corners.back(), kNorth), 0.1f);

  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0.5f, -3}, hit, 1.0f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  // The wall's top is not walkable, and a point in the wall is more than the radius from floor.
  EXPECT_FALSE(engine::NavMesh::SamplePosition({-2, 2.0f, 0}, hit, 0.2f));
}

// The nearest-point search tries a small box first; it must find what the wide box holds.
TEST_F(NavigationTest, NearestPointMatchesASearchOfTheWholeBox) {
  LoadArenaWithAgent(kSouth);
  const glm::vec3 box{4, 4, 4};
  const glm::vec3 points[] = {
      {0, 0, -3},     // on the floor
      {0, 0.5f, -3},  // a little above it
      {0, 1.5f, -3},  // above the small box
      {-2, 0, 0},     // inside the wall
      {-2, 0, 0.4f},  // within the wall's clearance
      {9.9f, 0, 3},   // within the floor edge's clearance
      {11.5f, 0, 3},  // off the floor
  };
  for (const glm::vec3& p : points) {
    glm::vec3 found, wide;
    unsigned int polygon = 0, widePolygon = 0;
    ASSERT_TRUE(nav->FindNearest(p, box, found, polygon));
    ASSERT_TRUE(dtStatusSucceed(
        nav->query()->findNearestPoly(&p.x, &box.x, &nav->filter(), &widePolygon, &wide.x)));
    EXPECT_LT(glm::distance(found, wide), 1e-3f) << p.x << ", " << p.y << ", " << p.z;
    // Asking with the polygon found as a hint gives the same point.
    glm::vec3 hinted;
    unsigned int hintedPolygon = 0;
    ASSERT_TRUE(nav->FindNearestFrom(polygon, p, box, hinted, hintedPolygon));
    EXPECT_LT(glm::distance(hinted, wide), 1e-3f) << p.x << ", " << p.y << ", " << p.z;
  }
}

// An agent heads straight for its destination only along a line that stays on the surface.
TEST_F(NavigationTest, StraightWalkOnlyWhereTheLineStaysOnTheSurface) {
  LoadArenaWithAgent(kSouth);
  struct Line {
    glm::vec3 from, to;
    bool walkable;
  };
  const Line lines[] = {
      {kSouth, {6, 0, -8}, true},              // across open floor
      {kSouth, kNorth, false},                 // through the wall
      {{-3, 0, -0.6f}, {-3, 0, 0.6f}, false},  // just across it, within its clearance
      {{7.5f, 0, -4}, {7.5f, 0, 4}, true},     // through the gap
  };
  for (const Line& l : lines) {
    glm::vec3 from, to;
    unsigned int fromPolygon = 0, toPolygon = 0;
    ASSERT_TRUE(nav->FindNearest(l.from, glm::vec3(2.0f), from, fromPolygon));
    ASSERT_TRUE(nav->FindNearest(l.to, glm::vec3(2.0f), to, toPolygon));
    EXPECT_EQ(nav->StraightWalk(fromPolygon, from, toPolygon, to), l.walkable)
        << l.to.x << ", " << l.to.z;
  }
}

// A straight walk answers as the query's ray along the surface does, for lines across open
// floor, through pillars and the wall, over the ramp, from starts on the first polygon and off
// it, toward ends on the named polygon and on another one.
TEST_F(NavigationTest, StraightWalkAnswersAsTheQuerysRay) {
  LoadArenaWithAgent(kSouth, [](Scene& s) {
    AddBox(s, "PillarA", {3, 1, -4}, {1.5f, 2, 1.5f}, false);
    AddBox(s, "PillarB", {-6, 1, 5}, {2, 2, 1}, false);
    s.Create("ramp").AddComponent<NavMeshSource>().AddMesh(
        {{-2.0f, 0.0f, -9.0f}, {4.0f, 1.0f, -9.0f}, {4.0f, 1.0f, -7.0f}, {-2.0f, 0.0f, -7.0f}},
        {0, 2, 1, 0, 3, 2});
  });
  std::mt19937 random(5);
  std::uniform_real_distribution<float> across(-9.8f, 9.8f), off(-0.6f, 0.6f);
  auto surfacePoint = [&](glm::vec3& point, unsigned int& polygon) {
    return nav->FindNearest({across(random), 0.0f, across(random)}, glm::vec3(2.0f), point,
                            polygon);
  };
  int walkable = 0, blocked = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    glm::vec3 from, to, elsewhere;
    unsigned int fromPolygon = 0, toPolygon = 0, otherPolygon = 0;
    if (!surfacePoint(from, fromPolygon) || !surfacePoint(to, toPolygon) ||
        !surfacePoint(elsewhere, otherPolygon))
      continue;
    if (trial % 5 == 0) from += glm::vec3(off(random), 0.0f, off(random));
    const unsigned int named = trial % 7 == 0 ? otherPolygon : toPolygon;
    dtPolyRef visited[NavigationWorld::kMaxStraightWalkPolygons];
    dtRaycastHit hit{};
    hit.path = visited;
    hit.maxPath = NavigationWorld::kMaxStraightWalkPolygons;
    const dtStatus status =
        nav->query()->raycast(fromPolygon, &from.x, &to.x, &nav->filter(), 0, &hit);
    const bool ray = dtStatusSucceed(status) && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL) &&
                     hit.t == FLT_MAX && hit.pathCount > 0 && visited[hit.pathCount - 1] == named;
    ASSERT_EQ(nav->StraightWalk(fromPolygon, from, named, to), ray)
        << from.x << ", " << from.z << " to " << to.x << ", " << to.z;
    ++(ray ? walkable : blocked);
  }
  EXPECT_GT(walkable, 100);
  EXPECT_GT(blocked, 100);
}

// The corners an agent steers by are the corridor's own, bit for bit: along paths round the
// wall and a few pillars, from starts on the first polygon, on its edge and off it, toward ends
// off the last one, for every number of corners asked, with ends kept between calls.
TEST_F(NavigationTest, CornersAreTheCorridorsOwnAlongEveryPath) {
  LoadArenaWithAgent(kSouth, [](Scene& s) {
    AddBox(s, "PillarA", {3, 1, -4}, {1.5f, 2, 1.5f}, false);
    AddBox(s, "PillarB", {-6, 1, 5}, {2, 2, 1}, false);
    AddBox(s, "PillarC", {7.5f, 1, 3}, {1, 2, 1}, false);
  });
  dtNavMeshQuery& query = *nav->query();
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-9.8f, 9.8f), off(-0.6f, 0.6f);
  auto surfacePoint = [&](glm::vec3& point, dtPolyRef& polygon) {
    const glm::vec3 near(across(random), 0.0f, across(random));
    return nav->FindNearest(near, glm::vec3(2.0f), point, polygon);
  };
  dtPathCorridor corridor;
  ASSERT_TRUE(corridor.init(NavigationWorld::kMaxPathPolygons));
  // One finder on its own, one telling the corridor's start inside its polygon by the kept
  // polygons.
  engine::PolygonCache polygons;
  struct Finder {
    engine::CornerFinder finder;
    engine::PolygonCache* polygons;
  } finders[] = {{{}, nullptr}, {{}, &polygons}};
  int bent = 0;
  for (int trial = 0; trial < 300; ++trial) {
    glm::vec3 from, to;
    dtPolyRef fromPolygon = 0, toPolygon = 0;
    if (!surfacePoint(from, fromPolygon) || !surfacePoint(to, toPolygon)) continue;
    dtPolyRef path[NavigationWorld::kMaxPathPolygons];
    int count = 0;
    query.findPath(fromPolygon, toPolygon, &from.x, &to.x, &nav->filter(), path, &count,
                   NavigationWorld::kMaxPathPolygons);
    if (count == 0) continue;
    // Now and then the start stands off its polygon, and the end off its own.
    const glm::vec3 start =
        from + (trial % 3 == 0 ? glm::vec3(off(random), 0, off(random)) : glm::vec3(0.0f));
    const glm::vec3 end =
        to + (trial % 4 == 0 ? glm::vec3(off(random), 0, off(random)) : glm::vec3(0.0f));
    corridor.reset(path[0], &start.x);
    corridor.setCorridor(&end.x, path, count);
    for (int most : {1, 2, 3, 4, 8}) {
      float verts[8 * 3], ownVerts[8 * 3];
      unsigned char flags[8], ownFlags[8];
      dtPolyRef polys[8], ownPolys[8];
      const int expected =
          corridor.findCorners(ownVerts, ownFlags, ownPolys, most, &query, &nav->filter());
      for (Finder& f : finders) {
        const int found =
            f.finder.Find(corridor, query, trial % 2, verts, flags, polys, most, f.polygons);
        ASSERT_EQ(found, expected) << "trial " << trial << ", at most " << most;
        EXPECT_EQ(std::memcmp(verts, ownVerts, sizeof(float) * 3 * found), 0) << "trial " << trial;
        EXPECT_EQ(std::memcmp(flags, ownFlags, found), 0) << "trial " << trial;
        EXPECT_EQ(std::memcmp(polys, ownPolys, sizeof(dtPolyRef) * found), 0) << "trial " << trial;
      }
      bent += most == 8 && expected > 1;
    }
  }
  // Enough of the paths bend round something for the funnel to have been tried.
  EXPECT_GT(bent, 30);
}

// Sliding a path's end moves it as the corridor's own move of its target does, bit for bit:
// toward points inside the end's polygon, just off it and far off, on paths whose end polygon
// comes twice, which the move cuts back to its first place.
TEST_F(NavigationTest, SlidingAPathsEndMovesItAsTheCorridorDoes) {
  LoadArenaWithAgent(kSouth, [](Scene& s) {
    AddBox(s, "PillarA", {3, 1, -4}, {1.5f, 2, 1.5f}, false);
    AddBox(s, "PillarB", {-6, 1, 5}, {2, 2, 1}, false);
  });
  dtNavMeshQuery& query = *nav->query();
  std::mt19937 random(17);
  std::uniform_real_distribution<float> across(-9.8f, 9.8f), near(-0.8f, 0.8f);
  dtPathCorridor own, ours;
  ASSERT_TRUE(own.init(NavigationWorld::kMaxPathPolygons));
  ASSERT_TRUE(ours.init(NavigationWorld::kMaxPathPolygons));
  int inside = 0, outside = 0, cut = 0;
  for (int trial = 0; trial < 600; ++trial) {
    glm::vec3 from, to;
    dtPolyRef fromPolygon = 0, toPolygon = 0;
    if (!nav->FindNearest({across(random), 0, across(random)}, glm::vec3(2.0f), from,
                          fromPolygon) ||
        !nav->FindNearest({across(random), 0, across(random)}, glm::vec3(2.0f), to, toPolygon))
      continue;
    dtPolyRef path[NavigationWorld::kMaxPathPolygons];
    int count = 0;
    query.findPath(fromPolygon, toPolygon, &from.x, &to.x, &nav->filter(), path, &count,
                   NavigationWorld::kMaxPathPolygons - 2);
    if (count == 0) continue;
    // Now and then the end polygon comes earlier on the path too.
    if (trial % 5 == 0 && count > 1) path[count / 2] = path[count - 1];
    const float reach = trial % 3 == 0 ? 4.0f : 1.0f;
    const glm::vec3 target = to + glm::vec3(near(random), 0, near(random)) * reach;
    for (dtPathCorridor* c : {&own, &ours}) {
      c->reset(path[0], &from.x);
      c->setCorridor(&to.x, path, count);
    }
    const bool expected = own.moveTargetPosition(&target.x, &query, &nav->filter());
    ASSERT_EQ(nav->SlideEnd(ours, target), expected) << "trial " << trial;
    ASSERT_EQ(ours.getPathCount(), own.getPathCount()) << "trial " << trial;
    EXPECT_EQ(std::memcmp(ours.getTarget(), own.getTarget(), 3 * sizeof(float)), 0)
        << "trial " << trial;
    EXPECT_EQ(std::memcmp(ours.getPath(), own.getPath(), sizeof(dtPolyRef) * own.getPathCount()), 0)
        << "trial " << trial;
    const bool stayed =
        own.getLastPoly() == path[count - 1] && dtVequal(own.getTarget(), &target.x);
    ++(stayed ? inside : outside);
    cut += own.getPathCount() < count;
  }
  // Enough of each kind of move for both ways to have been tried.
  EXPECT_GT(inside, 50);
  EXPECT_GT(outside, 50);
  EXPECT_GT(cut, 20);
}

TEST_F(NavigationTest, WallGridFindsNoWallOnlyWhereTheLocalBoundaryKeepsNone) {
  // Wherever the grid finds no wall within range, Detour's local boundary looking that far
  // keeps none; one looking round the agent's own polygon alone keeps none either, centred the
  // same. Near the walls and pillars the grid finds them.
  LoadArenaWithAgent(kSouth, [](Scene& s) {
    AddBox(s, "PillarA", {3, 1, -4}, {1.5f, 2, 1.5f}, false);
    AddBox(s, "PillarB", {-6, 1, 5}, {2, 2, 1}, false);
  });
  dtNavMeshQuery& query = *nav->query();
  const dtNavMesh& mesh = *query.getAttachedNavMesh();
  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-9.9f, 9.9f);
  engine::WallGrid grid;
  dtLocalBoundary boundary, open;
  int none = 0, some = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    glm::vec3 point;
    dtPolyRef polygon = 0;
    if (!nav->FindNearest({across(random), 0.0f, across(random)}, glm::vec3(2.0f), point, polygon))
      continue;
    for (float range : {0.5f, 1.125f, 1.8f, 3.6f}) {
      boundary.update(polygon, &point.x, range, &query, &nav->filter());
      const bool clear = grid.NoneWithin(mesh, nav->filter(), &point.x, range);
      if (boundary.getSegmentCount() > 0) {
        EXPECT_FALSE(clear) << "trial " << trial << " range " << range;
        ++some;
        continue;
      }
      if (!clear) continue;
      ++none;
      open.update(polygon, &point.x, 0.0f, &query, &nav->filter());
      EXPECT_EQ(open.getSegmentCount(), 0) << "trial " << trial;
      EXPECT_EQ(std::memcmp(open.getCenter(), boundary.getCenter(), 3 * sizeof(float)), 0);
    }
  }
  EXPECT_GT(none, 2000);
  EXPECT_GT(some, 1000);
}

TEST_F(NavigationTest, AgentReachesPointBehindWallWithinStoppingDistanceNeverCrossingIt) {
  NavMeshAgent& agent = LoadArenaWithAgent(kSouth);
  agent.stoppingDistance = 0.5f;
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(agent.SetDestination(kNorth));

  Transform* body = &agent.transform();
  bool crossedWall = false, usedGap = false;
  const bool arrived = RunUntil(
      [&] { return agent.remainingDistance() <= 0.5f && glm::length(agent.velocity()) < 0.05f; },
      20.0f,
      [&] {
        crossedWall = crossedWall || InsideWall(body->position());
        usedGap = usedGap || body->position().x > kWallEndX;
      });

  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossedWall);
  EXPECT_TRUE(usedGap);
  EXPECT_LE(FlatDistance(body->position(), kNorth), 0.5f + NavMeshAgent::kArriveDistance);
}

// Where a target walking at 1.5 m/s is after t seconds: east along the south side, through the
// gap, then west along the north side, so it ends behind the wall from where it started.
glm::vec3 TargetAt(float t) {
  const glm::vec3 corners[] = {{-3, 0, -2}, {8, 0, -2}, {8, 0, 4}, {-3, 0, 4}};
  float left = 1.5f * t;
  for (int i = 0; i < 3; ++i) {
    const float leg = glm::distance(corners[i], corners[i + 1]);
    if (left <= leg) return corners[i] + (corners[i + 1] - corners[i]) * (left / leg);
    left -= leg;
  }
  return corners[3];
}

TEST_F(NavigationTest, AgentChasingMovingTargetFollowsItAroundTheWall) {
  NavMeshAgent& agent = LoadArenaWithAgent({-8, 0, -6});
  float t = 0.0f;
  bool crossedWall = false;
  const bool caught = RunUntil(
      [&] { return t > 20.0f && FlatDistance(agent.transform().position(), TargetAt(t)) < 0.2f; },
      30.0f,
      [&] {
        t += kFrame;
        ASSERT_TRUE(agent.SetDestination(TargetAt(t)));
        crossedWall = crossedWall || InsideWall(agent.transform().position());
      });
  EXPECT_TRUE(caught);
  EXPECT_FALSE(crossedWall);
}

// A crowd whose long paths queue up behind each other, chasing a target that creeps on 2 cm a
// frame: asking again must not throw the searches away. A target that moved a little while the
// paths were searched is where they end once found, not where they were planned.
TEST_F(NavigationTest, CrowdChasingCreepingTargetGetsItsPathsAndEndsAtTheTarget) {
  constexpr int kAgents = 24;
  LoadArenaWithAgent(kSouth, [](Scene& s) {
    // A floor south of the arena crossed by walls with their gaps at alternate ends: a long
    // winding way north.
    AddBox(s, "South", {0, -0.25f, -20}, {20, 0.5f, 20}, true);
    for (int i = 0; i < 10; ++i)
      AddBox(s, "Lane", {i % 2 ? -2.5f : 2.5f, 1, -25.0f + 2.5f * i}, {15, 2, 0.3f}, false);
    for (int i = 0; i < kAgents; ++i) {
      SceneObject& o = s.Create("pack" + std::to_string(i));
      o.transform().SetPosition({-9.0f + 0.8f * (i % 8), 0, -29.5f + 0.8f * (i / 8)});
      o.AddComponent<NavMeshAgent>();
    }
  });
  std::vector<NavMeshAgent*> pack;
  for (int i = 0; i < kAgents; ++i)
    pack.push_back(world.Find("pack" + std::to_string(i))->GetComponent<NavMeshAgent>());

  glm::vec3 target{-8, 0, 8};
  const auto allFound = [&] {
    return std::none_of(pack.begin(), pack.end(), [](auto* a) { return a->pathPending(); });
  };
  int frames = 0;
  const bool found = RunUntil(allFound, 0.75f, [&] {
    ++frames;
    target.x += 0.02f;  // stays within the distance that keeps a planned path
    for (NavMeshAgent* a : pack) ASSERT_TRUE(a->SetDestination(target));
  });
  EXPECT_TRUE(found) << "paths still searched after " << frames << " frames";

  // Sent elsewhere far off, and a little farther while those paths are searched; left alone.
  target = {8, 0, 8};
  for (NavMeshAgent* a : pack) ASSERT_TRUE(a->SetDestination(target));
  world.Step(kFrame);
  target.x -= 0.5f;
  for (NavMeshAgent* a : pack) ASSERT_TRUE(a->SetDestination(target));
  ASSERT_TRUE(RunUntil(allFound, 2.0f));
  dtCrowd& crowd = *nav->crowd();
  int heading = 0;
  for (int i = 0; i < crowd.getAgentCount(); ++i) {
    const dtCrowdAgent& a = *crowd.getAgent(i);
    if (!a.active || a.targetState == DT_CROWDAGENT_TARGET_NONE) continue;
    ++heading;
    const float* end = a.corridor.getTarget();
    EXPECT_LT(FlatDistance({end[0], end[1], end[2]}, target), 0.05f);
  }
  EXPECT_EQ(heading, kAgents);
}

// Braking brings the agent to rest at its stopping distance, not past it.
class StoppingDistanceTest : public NavigationTest, public ::testing::WithParamInterface<float> {};

TEST_P(StoppingDistanceTest, AgentComesToRestAtItsStoppingDistance) {
  const glm::vec3 start{-8, 0, -6}, goal{2, 0, -6};
  NavMeshAgent& agent = LoadArenaWithAgent(start);
  agent.stoppingDistance = GetParam();
  ASSERT_TRUE(agent.SetDestination(goal));
  Run(6.0f);
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  EXPECT_NEAR(FlatDistance(agent.transform().position(), goal), GetParam(), 0.15f);
  EXPECT_TRUE(agent.hasDestination());
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingDistanceTest, ::testing::Values(0.0f, 1.5f, 3.0f));

TEST_F(NavigationTest, StoppedAgentHaltsKeepingDestinationAndResumeGoesOnToIt) {
  NavMeshAgent& agent = LoadArenaWithAgent(kSouth);
  ASSERT_TRUE(agent.SetDestination(kNorth));
  Run(1.0f);
  ASSERT_GT(glm::length(agent.velocity()), 1.0f);

  agent.isStopped = true;
  Run(1.0f);  // brakes
  const glm::vec3 halted = agent.transform().position();
  Run(1.0f);
  EXPECT_LT(glm::distance(agent.transform().position(), halted), 0.01f);
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  EXPECT_TRUE(agent.hasDestination());
  EXPECT_LT(FlatDistance(agent.destination(), kNorth), 0.01f);
  EXPECT_GT(agent.remainingDistance(), 1.0f);

  agent.isStopped = false;
  EXPECT_TRUE(
      RunUntil([&] { return FlatDistance(agent.transform().position(), kNorth) < 0.1f; }, 20.0f));
}

TEST_F(NavigationTest, DestinationSetWhileStoppedIsWalkedToOnResume) {
  NavMeshAgent& agent = LoadArenaWithAgent(kSouth);
  agent.isStopped = true;
  ASSERT_TRUE(agent.SetDestination(kNorth));
  Run(0.5f);
  EXPECT_LT(FlatDistance(agent.transform().position(), kSouth), 0.01f);
  agent.isStopped = false;
  EXPECT_TRUE(
      RunUntil([&] { return FlatDistance(agent.transform().position(), kNorth) < 0.1f; }, 20.0f));
}

// How a pool puts an object back: hide, place, show; show, then place; or place it while shown.
enum class Placement { MoveWhileHidden, MoveRightAfterShowing, MoveWhileShown };

class PooledAgentTest : public NavigationTest, public ::testing::WithParamInterface<Placement> {};

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info) {
  switch (info.param) {
    case Placement::MoveWhileHidden:
      return "MoveWhileHidden";
    case Placement::MoveRightAfterShowing:
      return "MoveRightAfterShowing";
    case Placement::MoveWhileShown:
      return "MoveWhileShown";
  }
  return "Unknown";
}

TEST_P(PooledAgentTest, ObjectPlacedElsewhereTakesItsAgentThere) {
  NavMeshAgent& agent = LoadArenaWithAgent(kSouth);
  SceneObject& monster = agent.gameObject();
  ASSERT_TRUE(agent.SetDestination(kSouth + glm::vec3(4, 0, 0)));
  Run(0.5f);

  // The spawn point is on the other side of the wall.
  const glm::vec3 spawn{-6, 0, 6};
  switch (GetParam()) {
    case Placement::MoveWhileHidden:
      monster.SetActive(false);
      Run(0.5f);
      monster.transform().SetPosition(spawn);
      monster.SetActive(true);
      break;
    case Placement::MoveRightAfterShowing:
      monster.SetActive(false);
      Run(0.5f);
      monster.SetActive(true);
      monster.transform().SetPosition(spawn);
      break;
    case Placement::MoveWhileShown:
      monster.transform().SetPosition(spawn);
      break;
  }
  world.Step(kFrame);
  ASSERT_TRUE(agent.isOnNavMesh());
  EXPECT_LT(FlatDistance(monster.transform().position(), spawn), 0.2f);

  // Walking from there to a point on the same side is short: the crowd has it at the spawn too.
  const glm::vec3 nearSpawn = spawn + glm::vec3(2, 0, 0);
  ASSERT_TRUE(agent.SetDestination(nearSpawn));
  bool crossedWall = false;
  EXPECT_TRUE(
      RunUntil([&] { return FlatDistance(monster.transform().position(), nearSpawn) < 0.1f; }, 2.0f,
               [&] { crossedWall = crossedWall || InsideWall(monster.transform().position()); }));
  EXPECT_FALSE(crossedWall);
}

INSTANTIATE_TEST_SUITE_P(Pool, PooledAgentTest,
                         ::testing::Values(Placement::MoveWhileHidden,
                                           Placement::MoveRightAfterShowing,
                                           Placement::MoveWhileShown),
                         PlacementName);

TEST_F(NavigationTest, AgentFarOffSurfaceReportsItOnceAndJoinsWhenPlacedOnIt) {
  const glm::vec3 far{100, 0, 100};
  NavMeshAgent& agent = LoadArenaWithAgent(far);
  Run(0.5f);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination(kNorth));
  EXPECT_EQ(agent.transform().position(), far);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  EXPECT_FALSE(agent.Warp({200, 0, 0}));
  EXPECT_EQ(log.Count("NavMeshAgent on monster is not on the walkable surface"), 1);

  agent.transform().SetPosition(kSouth);
  world.Step(kFrame);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination(kNorth));
}

TEST_F(NavigationTest, WarpPutsAgentOnNearestWalkablePointAndKeepsDestination) {
  NavMeshAgent& agent = LoadArenaWithAgent(kSouth);
  ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
  Run(0.2f);
  // Inside the wall: the nearest walkable point is beside it, at least the radius away.
  ASSERT_TRUE(agent.Warp({-4, 0, 0}));
  const glm::vec3 p = agent.transform().position();
  EXPECT_GE(std::abs(p.z), kWallHalfThickness + 0.4f);
  EXPECT_LT(std::abs(p.x + 4.0f), 0.1f);
  EXPECT_TRUE(RunUntil(
      [&] {
        return FlatDistance(agent.transform().position(), {8, 0, -8}) < 0.1f;
      },
      20.0f));
}

TEST_F(NavigationTest, UpdateRotationTurnsToVelocityAtAngularSpeed) {
  NavMeshAgent& agent = LoadArenaWithAgent({-8, 0, -6});
  agent.angularSpeed = 90.0f;
  // Facing -z; the destination is along +x, a quarter turn away.
  agent.transform().SetRotation(engine::LookRotation({0, 0, -1}));
  ASSERT_TRUE(agent.SetDestination({8, 0, -6}));
  Run(0.5f);
  const float turned =
      DegreesBetween(engine::LookRotation({0, 0, -1}), agent.transform().rotation());
  EXPECT_GT(turned, 20.0f);
  EXPECT_LE(turned, 90.0f * 0.5f + 1.0f);
  Run(1.5f);
  EXPECT_GT(glm::dot(agent.transform().forward(), glm::vec3(1, 0, 0)), 0.99f);
}

TEST_F(NavigationTest, AgentEndsUprightFacingItsWayInEveryHeading) {
  struct Case {
    glm::vec3 from, facing, to, heading;
  };
  // Quarter and half turns to each side, the half turns through the heading's sign change.
  const Case cases[] = {
      {{-8, 0, -6}, {0, 0, -1}, {8, 0, -6}, {1, 0, 0}},
      {{8, 0, -6}, {1, 0, 0}, {-8, 0, -6}, {-1, 0, 0}},
      {{8, 0, -8}, {0, 0, -1}, {8, 0, 8}, {0, 0, 1}},
      {{8, 0, 8}, {-1, 0, 0}, {8, 0, -8}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "towards " << c.to.x << ", " << c.to.z);
    NavMeshAgent& agent = LoadArenaWithAgent(c.from);
    agent.transform().SetRotation(engine::LookRotation(c.facing));
    ASSERT_TRUE(agent.SetDestination(c.to));
    Run(2.0f);
    EXPECT_GT(glm::dot(agent.transform().forward(), c.heading), 0.99f);
    EXPECT_GT(agent.transform().up().y, 0.999f);
  }
}

TEST_F(NavigationTest, AgentWithoutUpdateRotationKeepsItsFacing) {
  NavMeshAgent& agent = LoadArenaWithAgent({-8, 0, -6});
  agent.updateRotation = false;
  const glm::quat facing = agent.transform().rotation();
  ASSERT_TRUE(agent.SetDestination({8, 0, -6}));
  Run(1.0f);
  EXPECT_GT(agent.transform().position().x, -7.0f);
  EXPECT_EQ(agent.transform().rotation(), facing);
}

TEST_F(NavigationTest, LoadingSceneWithoutGeometryDropsTheSurface) {
  NavMeshAgent& agent = LoadArenaWithAgent(kSouth);
  ASSERT_TRUE(agent.SetDestination(kNorth));
  world.RegisterScene(kEmpty, [](Scene& s) { s.Create("nothing"); });
  world.LoadSceneNow(kEmpty);
  EXPECT_FALSE(nav->hasSurface());
  EXPECT_EQ(nav->agentCount(), 0);
  Run(0.1f);
}

TEST_F(NavigationTest, SceneSurfaceSettingsDecideTheClearanceFromWalls) {
  LoadArenaWithAgent(kSouth, [](Scene& s) {
    s.Create("surface").AddComponent<engine::NavMeshSurface>().settings.agentRadius = 1.0f;
  });
  EXPECT_FLOAT_EQ(nav->settings().agentRadius, 1.0f);
  engine::NavMeshHit hit;
  ASSERT_TRUE(engine::NavMesh::SamplePosition({0, 0, -0.5f}, hit, 2.0f));
  EXPECT_GE(std::abs(hit.position.z), kWallHalfThickness + 0.9f);
}

// The scene's crowd settings steer its agents: the query range in radii, coarse sampling for an
// agent among at least crowdedNeighbours others, and no sampling for one that is halted or has
// neither neighbour nor wall in range.
struct CrowdCase {
  const char* name;
  glm::vec3 centre;
  int neighbours;  // standing round the agent, 1 m off
  bool stopped;
  bool farFromFocus;  // the scene's focus stands beyond the detail range
  bool avoids;
  unsigned char avoidance;
};

const glm::vec3 kOpen{-5, 0, -5}, kByWall{-5, 0, -1};

class CrowdSettingsTest : public NavigationTest, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(CrowdSettingsTest, AgentSteersByTheScenesCrowdSettings) {
  const CrowdCase& c = GetParam();
  const glm::vec3 centre = c.centre;
  NavMeshAgent& agent = LoadArenaWithAgent(centre, [&](Scene& s) {
    engine::CrowdSettings& crowd = s.Create("surface").AddComponent<engine::NavMeshSurface>().crowd;
    crowd.collisionQueryRadii = 4.0f;
    crowd.crowdedNeighbours = 3;
    crowd.detailRange = 10.0f;
    s.Create("focus").AddComponent<engine::NavigationFocus>().transform().SetPosition(
        centre + glm::vec3(c.farFromFocus ? 11.0f : 9.0f, 0, 0));
    for (int i = 0; i < c.neighbours; ++i) {
      const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(c.neighbours);
      SceneObject& o = s.Create("neighbour");
      o.transform().SetPosition(centre + glm::vec3(std::cos(a), 0, std::sin(a)));
      o.AddComponent<NavMeshAgent>();
    }
  });
  agent.isStopped = c.stopped;
  ASSERT_TRUE(agent.SetDestination({8, 0, -8}));
  world.Step(kFrame);  // the crowd finds the neighbours
  world.Step(kFrame);  // and the agent steers by them

  dtCrowd& crowd = *nav->crowd();
  const dtCrowdAgent* found = nullptr;
  for (int i = 0; i < crowd.getAgentCount(); ++i) {
    const dtCrowdAgent* a = crowd.getAgent(i);
    if (a->active && FlatDistance({a->npos[0], a->npos[1], a->npos[2]}, centre) < 0.3f) found = a;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_FLOAT_EQ(found->params.collisionQueryRange, 4.0f * nav->settings().agentRadius);
  EXPECT_EQ((found->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0, c.avoids);
  EXPECT_EQ(found->params.obstacleAvoidanceType, c.avoidance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrowdSettingsTest,
    ::testing::Values(
        CrowdCase{"Alone", kOpen, 0, false, false, false, NavigationWorld::kRoomyAvoidance},
        CrowdCase{"AloneByTheWall", kByWall, 0, false, false, true,
                  NavigationWorld::kRoomyAvoidance},
        CrowdCase{"TwoNeighbours", kOpen, 2, false, false, true, NavigationWorld::kRoomyAvoidance},
        CrowdCase{"InAPack", kOpen, 4, false, false, true, NavigationWorld::kCrowdedAvoidance},
        CrowdCase{"HaltedInAPack", kOpen, 4, true, false, false,
                  NavigationWorld::kCrowdedAvoidance},
        CrowdCase{"InAPackFarFromTheFocus", kOpen, 4, false, true, false,
                  NavigationWorld::kCrowdedAvoidance}),
    [](const auto& info) { return std::string(info.param.name); });

// A pack sent along a winding way (west round a second wall, then east through the first one's
// gap) steers with care near the focus and only keeps apart far from it, looking for neighbours
// in a short range. Wherever the focus is, every agent gets to its own goal, none goes through a
// wall, and none walks into another.
struct FocusCase {
  const char* name;
  bool hasFocus;
  glm::vec3 focus;
  int frameStride = 1;  // far agents in the open coast between the crowd's frames
};

class FocusTest : public NavigationTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FocusTest, PackOnAWindingWayReachesItsGoalsApartWhereverTheFocusIs) {
  constexpr int kPack = 12;
  constexpr float kDetailRange = 3.0f;
  const FocusCase& c = GetParam();
  LoadArenaWithAgent({-8, 0, 8}, [&](Scene& s) {
    AddBox(s, "Wall2", {2.5f, 1.0f, -4}, {15, 2, 2 * kWallHalfThickness}, false);
    engine::CrowdSettings& crowd = s.Create("surface").AddComponent<engine::NavMeshSurface>().crowd;
    crowd.detailRange = kDetailRange;
    crowd.distantQueryRadii = 2.5f;
    crowd.distantFrameStride = c.frameStride;
    if (c.hasFocus)
      s.Create("focus").AddComponent<engine::NavigationFocus>().transform().SetPosition(c.focus);
    for (int i = 0; i < kPack; ++i) {
      SceneObject& o = s.Create("pack" + std::to_string(i));
      o.transform().SetPosition({3.0f + 1.1f * (i % 4), 0, -6.5f - 1.1f * (i / 4)});
      o.AddComponent<NavMeshAgent>();
    }
  });
  std::vector<NavMeshAgent*> pack;
  std::vector<glm::vec3> goals;
  for (int i = 0; i < kPack; ++i) {
    pack.push_back(world.Find("pack" + std::to_string(i))->GetComponent<NavMeshAgent>());
    goals.push_back({-8.0f + 1.5f * i, 0, 6});
    ASSERT_TRUE(pack.back()->SetDestination(goals.back()));
  }
  const float radius = nav->settings().agentRadius;
  bool crossedWall = false;
  float closest = 1e9f;
  const auto allThere = [&] {
    for (int i = 0; i < kPack; ++i)
      if (FlatDistance(pack[i]->transform().position(), goals[i]) > NavMeshAgent::kResumeSlack)
        return false;
    return true;
  };
  const bool arrived = RunUntil(allThere, 40.0f, [&] {
    for (int i = 0; i < kPack; ++i) {
      const glm::vec3 p = pack[i]->transform().position();
      crossedWall = crossedWall || InsideWall(p) ||
                    (p.x > -5.0f && std::abs(p.z + 4.0f) < kWallHalfThickness);
      for (int j = 0; j < i; ++j)
        closest = std::min(closest, FlatDistance(p, pack[j]->transform().position()));
    }
  });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossedWall);
  // Pressed together they may give a little, not stand inside each other.
  EXPECT_GT(closest, 1.4f * radius) << "two agents stood closer than 1.4 radii";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FocusTest,
    ::testing::Values(FocusCase{"NoFocus", false, {}}, FocusCase{"FocusOnTheWay", true, {0, 0, -2}},
                      FocusCase{"FocusFarOff", true, {0, 0, -60}},
                      FocusCase{"FocusFarOffCoasting", true, {0, 0, -60}, 3},
                      FocusCase{"FocusFarOffCoastingLonger", true, {0, 0, -60}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Far from the focus, agents running across open floor may leave the crowd's update between
// its frames and coast on at their velocity. They keep their pace, stand on the surface every
// frame and keep apart. One running beside the wall, with it in range but more than a body's
// width off, coasts too; one running along the floor's edge, closer to it than that, moves with
// the crowd every frame.
class CoastTest : public NavigationTest, public ::testing::WithParamInterface<int> {};

TEST_P(CoastTest, DistantAgentsCoastOnlyClearOfWallsKeepingPaceOnTheSurface) {
  const int stride = GetParam();
  constexpr int kOpenRunners = 5;
  // The wall's face is at z = -0.25, the floor's edge at z = -10; the surface keeps a radius
  // (0.5 m, two cells) off both.
  constexpr float kStartX = -8.0f, kGoalX = 4.0f, kEdgeZ = -9.2f, kWallSideZ = -1.7f;
  LoadArenaWithAgent({kStartX, 0, kEdgeZ}, [&](Scene& s) {
    engine::CrowdSettings& crowd = s.Create("surface").AddComponent<engine::NavMeshSurface>().crowd;
    crowd.detailRange = 3.0f;
    crowd.distantQueryRadii = 2.5f;
    crowd.distantFrameStride = stride;
    s.Create("focus").AddComponent<engine::NavigationFocus>().transform().SetPosition({0, 0, -60});
    for (int i = 0; i < kOpenRunners; ++i) {
      SceneObject& o = s.Create("runner" + std::to_string(i));
      o.transform().SetPosition({kStartX, 0, -3.0f - 1.2f * i});
      o.AddComponent<NavMeshAgent>();
    }
    SceneObject& o = s.Create("wallside");
    o.transform().SetPosition({kStartX, 0, kWallSideZ});
    o.AddComponent<NavMeshAgent>();
  });
  std::vector<NavMeshAgent*> runners;
  for (int i = 0; i < kOpenRunners; ++i)
    runners.push_back(world.Find("runner" + std::to_string(i))->GetComponent<NavMeshAgent>());
  NavMeshAgent& edge = *world.Find("monster")->GetComponent<NavMeshAgent>();
  NavMeshAgent& wallside = *world.Find("wallside")->GetComponent<NavMeshAgent>();
  for (NavMeshAgent* a : runners)
    ASSERT_TRUE(a->SetDestination({kGoalX, 0, a->transform().position().z}));
  ASSERT_TRUE(edge.SetDestination({kGoalX, 0, kEdgeZ}));
  ASSERT_TRUE(wallside.SetDestination({kGoalX, 0, kWallSideZ}));
  runners.push_back(&edge);
  runners.push_back(&wallside);

  // The crowd's agent where the object p stands; none when it coasted this frame.
  const auto heldByCrowd = [&](const glm::vec3& p) -> const dtCrowdAgent* {
    dtCrowd& crowd = *nav->crowd();
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
      const dtCrowdAgent* a = crowd.getAgent(i);
      if (a->active && glm::distance(glm::vec3(a->npos[0], a->npos[1], a->npos[2]), p) < 1e-4f)
        return a;
    }
    return nullptr;
  };
  const float radius = nav->settings().agentRadius;
  int coasted = 0, edgeCoasted = 0, wallsideCoasted = 0, wallsideSawWall = 0;
  float offSurface = 0.0f, closest = 1e9f;
  std::vector<float> midwayFrom(runners.size(), -1.0f), midwayTo(runners.size(), -1.0f);
  float t = 0.0f;
  const auto allThere = [&] {
    return std::all_of(runners.begin(), runners.end(), [&](NavMeshAgent* a) {
      return a->transform().position().x > kGoalX - NavMeshAgent::kResumeSlack;
    });
  };
  const bool arrived = RunUntil(allThere, 10.0f, [&] {
    t += kFrame;
    for (size_t i = 0; i < runners.size(); ++i) {
      const glm::vec3 p = runners[i]->transform().position();
      const dtCrowdAgent* held = heldByCrowd(p);
      if (runners[i] == &wallside && held) wallsideSawWall += held->boundary.getSegmentCount() > 0;
      if (!held)
        (runners[i] == &edge       ? edgeCoasted
         : runners[i] == &wallside ? wallsideCoasted
                                   : coasted) += 1;
      engine::NavMeshHit hit;
      ASSERT_TRUE(nav->SamplePosition(p, hit, 1.0f));
      offSurface = std::max(offSurface, hit.distance);
      if (p.x > -5.0f && midwayFrom[i] < 0.0f) midwayFrom[i] = t;
      if (p.x > 1.0f && midwayTo[i] < 0.0f) midwayTo[i] = t;
      for (size_t j = 0; j < i; ++j)
        closest = std::min(closest, FlatDistance(p, runners[j]->transform().position()));
    }
  });
  ASSERT_TRUE(arrived);
  EXPECT_LT(offSurface, 0.01f) << "an agent stood off the walkable surface";
  EXPECT_GT(closest, 1.4f * radius);
  EXPECT_EQ(edgeCoasted, 0) << "the agent by the floor's edge coasted";
  EXPECT_GT(wallsideSawWall, 0) << "the wall was never in range of the agent beside it";
  if (stride == 1) {
    EXPECT_EQ(coasted, 0);
    EXPECT_EQ(wallsideCoasted, 0);
  } else {
    EXPECT_GT(coasted, 0) << "no agent coasted";
    EXPECT_GT(wallsideCoasted, 0) << "the agent beside the wall never coasted";
  }
  // Mid-run, at full speed, coasting or not.
  for (size_t i = 0; i < runners.size(); ++i)
    EXPECT_GT(6.0f / (midwayTo[i] - midwayFrom[i]), 0.95f * runners[i]->speed) << "agent " << i;
}

INSTANTIATE_TEST_SUITE_P(Strides, CoastTest, ::testing::Values(1, 2, 3, 4));

// Near the focus an agent running straight with nobody in range coasts too, and still brakes
// to rest at its stopping distance; two running side by side, in each other's range, move with
// the crowd every frame.
TEST_F(NavigationTest, NearTheFocusOnlyALoneRunnerCoastsAndItStillStopsWhereItShould) {
  constexpr float kStop = 1.0f;
  const glm::vec3 goal{4, 0, -7.5f};
  NavMeshAgent& lone = LoadArenaWithAgent({-8, 0, -7.5f}, [](Scene& s) {
    engine::CrowdSettings& crowd = s.Create("surface").AddComponent<engine::NavMeshSurface>().crowd;
    crowd.collisionQueryRadii = 3.0f;
    crowd.detailRange = 30.0f;
    crowd.distantFrameStride = 3;
    s.Create("focus").AddComponent<engine::NavigationFocus>().transform().SetPosition({0, 0, -5});
    for (int i = 0; i < 2; ++i) {
      SceneObject& o = s.Create("pair" + std::to_string(i));
      o.transform().SetPosition({-8, 0, -4.0f + 1.1f * i});
      o.AddComponent<NavMeshAgent>();
    }
  });
  lone.stoppingDistance = kStop;
  ASSERT_TRUE(lone.SetDestination(goal));
  std::vector<NavMeshAgent*> pair;
  for (int i = 0; i < 2; ++i) {
    pair.push_back(world.Find("pair" + std::to_string(i))->GetComponent<NavMeshAgent>());
    ASSERT_TRUE(pair.back()->SetDestination({4, 0, -4.0f + 1.1f * i}));
  }
  const auto heldByCrowd = [&](const NavMeshAgent& agent) {
    const glm::vec3 p = agent.transform().position();
    dtCrowd& crowd = *nav->crowd();
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
      const dtCrowdAgent* a = crowd.getAgent(i);
      if (a->active && glm::distance(glm::vec3(a->npos[0], a->npos[1], a->npos[2]), p) < 1e-4f)
        return true;
    }
    return false;
  };
  int loneCoasted = 0, pairCoasted = 0;
  RunUntil([] { return false; }, 6.0f,
           [&] {
             loneCoasted += !heldByCrowd(lone);
             for (NavMeshAgent* a : pair) pairCoasted += !heldByCrowd(*a);
           });
  EXPECT_GT(loneCoasted, 0);
  EXPECT_EQ(pairCoasted, 0);
  EXPECT_NEAR(FlatDistance(lone.transform().position(), goal), kStop,
              NavMeshAgent::kArriveDistance);
  EXPECT_LT(glm::length(lone.velocity()), 0.05f);
}

// Near the focus two agents walking at each other along one line steer round each other early,
// as their plans look ahead, and pass without touching; each gets to where the other started.
TEST_F(NavigationTest, NearTheFocusAgentsWalkingAtEachOtherPassWithoutTouching) {
  const glm::vec3 west{-7, 0, -5}, east{7, 0, -5};
  NavMeshAgent& one = LoadArenaWithAgent(west, [&](Scene& s) {
    engine::CrowdSettings& crowd = s.Create("surface").AddComponent<engine::NavMeshSurface>().crowd;
    crowd.detailRange = 30.0f;
    s.Create("focus").AddComponent<engine::NavigationFocus>().transform().SetPosition({0, 0, -5});
    SceneObject& o = s.Create("other");
    o.transform().SetPosition(east);
    o.AddComponent<NavMeshAgent>();
  });
  NavMeshAgent& other = *world.Find("other")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(one.SetDestination(east));
  ASSERT_TRUE(other.SetDestination(west));
  float closest = 1e9f;
  const bool passed = RunUntil(
      [&] {
        return FlatDistance(one.transform().position(), east) < NavMeshAgent::kResumeSlack &&
               FlatDistance(other.transform().position(), west) < NavMeshAgent::kResumeSlack;
      },
      12.0f,
      [&] {
        closest = std::min(closest,
                           FlatDistance(one.transform().position(), other.transform().position()));
      });
  EXPECT_TRUE(passed);
  EXPECT_GT(closest, 2.0f * nav->settings().agentRadius) << "they touched";
}

// One standing still with nobody in its range sits out the crowd's update between its frames:
// there is nothing to steer. One walking at it comes into its range well before they could
// touch; from then on the one standing moves with the crowd every frame, and they pass apart.
TEST_F(NavigationTest, LoneAgentAtRestSitsOutTheCrowdsFramesYetOneWalkingAtItKeepsApart) {
  const glm::vec3 spot{0, 0, -5}, goal{8, 0, -5};
  NavMeshAgent& resting = LoadArenaWithAgent(spot, [](Scene& s) {
    engine::CrowdSettings& crowd = s.Create("surface").AddComponent<engine::NavMeshSurface>().crowd;
    crowd.detailRange = 30.0f;
    crowd.distantFrameStride = 3;
    s.Create("focus").AddComponent<engine::NavigationFocus>().transform().SetPosition({0, 0, -5});
    SceneObject& walker = s.Create("walker");
    walker.transform().SetPosition({-8, 0, -5});
    walker.AddComponent<NavMeshAgent>();
  });
  NavMeshAgent& walker = *world.Find("walker")->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(walker.SetDestination(goal));
  const float radius = nav->settings().agentRadius;
  // Its range less what the walker covers in the frames before the crowd's next frame.
  const float seen = engine::CrowdSettings{}.collisionQueryRadii * radius - 0.5f;
  // The crowd works out every agent it updates anew from nothing each frame, its push from the
  // others among it: a mark left there tells it sat the frame out.
  constexpr float kMark = 1e6f;
  dtCrowdAgent& inCrowd = *nav->crowd()->getEditableAgent(0);
  ASSERT_LT(FlatDistance(glm::vec3(inCrowd.npos[0], 0, inCrowd.npos[2]), spot), 0.01f);
  int satOut = 0, satOutWhileNear = 0;
  float closest = 1e9f;
  const bool passed = RunUntil(
      [&] {
        return FlatDistance(walker.transform().position(), goal) < NavMeshAgent::kResumeSlack;
      },
      10.0f,
      [&] {
        const float apart =
            FlatDistance(resting.transform().position(), walker.transform().position());
        closest = std::min(closest, apart);
        const bool out = inCrowd.disp[0] == kMark;
        satOut += out;
        satOutWhileNear += out && apart < seen;
        inCrowd.disp[0] = kMark;
      });
  EXPECT_TRUE(passed);
  EXPECT_GT(satOut, 0) << "the agent at rest never sat out a frame";
  EXPECT_EQ(satOutWhileNear, 0) << "it sat out frames with the walker near";
  EXPECT_GT(closest, 1.4f * radius) << "the walker went through the one standing";
}

// The crowd starts small and doubles when its slots run out. Agents already running when it
// grows go on from where they stood at the velocity they had, and get where they were going.
TEST_F(NavigationTest, CrowdGrowsWhenFullAndItsAgentsRunOnAsTheyWere) {
  constexpr int kRunners = NavigationWorld::kFirstCrowdSlots - 1;
  LoadArenaWithAgent({8, 0, 8}, [](Scene& s) {
    for (int i = 0; i < kRunners; ++i) {
      SceneObject& o = s.Create("runner" + std::to_string(i));
      const float row = static_cast<float>(i / 9);
      o.transform().SetPosition(
          {-9.0f + 2.0f * (i % 9), 0, row < 4 ? -9.0f + 2 * row : 2 * row - 5});
      o.AddComponent<NavMeshAgent>();
    }
  });
  ASSERT_EQ(nav->crowdSlots(), NavigationWorld::kFirstCrowdSlots);
  // Rows 2 m apart on both sides of the wall; each agent runs 1.5 m east along its own row.
  std::vector<NavMeshAgent*> runners;
  for (int i = 0; i < kRunners; ++i) {
    runners.push_back(world.Find("runner" + std::to_string(i))->GetComponent<NavMeshAgent>());
    ASSERT_TRUE(runners.back()->SetDestination(runners.back()->transform().position() +
                                               glm::vec3(1.5f, 0, 0)));
  }
  Run(0.25f);
  std::vector<glm::vec3> velocities, positions;
  int running = 0;
  for (NavMeshAgent* a : runners) {
    velocities.push_back(a->velocity());
    positions.push_back(a->transform().position());
    running += glm::length(velocities.back()) > 0.5f;
  }
  ASSERT_GT(running, kRunners / 2);

  for (int i = 0; i < 3; ++i) {
    SceneObject& late = world.CreateObject("late" + std::to_string(i));
    late.transform().SetPosition({-9.0f + 2.0f * i, 0, -1.5f});
    EXPECT_TRUE(late.AddComponent<NavMeshAgent>().isOnNavMesh());
  }
  EXPECT_EQ(nav->crowdSlots(), 2 * NavigationWorld::kFirstCrowdSlots);
  EXPECT_EQ(nav->agentCount(), kRunners + 4);
  for (int i = 0; i < kRunners; ++i) {
    EXPECT_LT(glm::distance(runners[i]->velocity(), velocities[i]), 1e-5f) << "runner " << i;
    EXPECT_LT(FlatDistance(runners[i]->transform().position(), positions[i]), 1e-4f);
  }
  bool crossedWall = false;
  const bool arrived = RunUntil(
      [&] {
        return std::all_of(runners.begin(), runners.end(), [](NavMeshAgent* a) {
          return a->remainingDistance() < NavMeshAgent::kResumeSlack;
        });
      },
      30.0f,
      [&] {
        for (NavMeshAgent* a : runners)
          crossedWall = crossedWall || InsideWall(a->transform().position());
      });
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossedWall);
}

// Up a ramp an agent stands on the walkable surface wherever it is: its height is the surface's
// there, on sloped polygons as on level ones.
TEST_F(NavigationTest, AgentWalkingUpARampKeepsToTheSurfacesHeight) {
  // From the floor at x = -2 up to 1 m at x = 4, four metres wide.
  constexpr float kFoot = -2.0f, kTop = 4.0f, kRise = 1.0f;
  NavMeshAgent& agent = LoadArenaWithAgent({-7, 0, -5}, [&](Scene& s) {
    s.Create("ramp").AddComponent<NavMeshSource>().AddMesh(
        {{kFoot, 0.0f, -7.0f}, {kTop, kRise, -7.0f}, {kTop, kRise, -3.0f}, {kFoot, 0.0f, -3.0f}},
        {0, 2, 1, 0, 3, 2});
  });
  const glm::vec3 goal{3.0f, kRise, -5.0f};
  ASSERT_TRUE(agent.SetDestination(goal));
  float worst = 0.0f;
  const bool there =
      RunUntil([&] { return FlatDistance(agent.transform().position(), goal) < 0.2f; }, 8.0f,
               [&] {
                 const glm::vec3 p = agent.transform().position();
                 glm::vec3 surface;
                 unsigned int polygon = 0;
                 ASSERT_TRUE(nav->FindNearest(p, {0.1f, 2.0f, 0.1f}, surface, polygon));
                 worst = std::max(worst, std::abs(p.y - surface.y));
               });
  EXPECT_TRUE(there);
  EXPECT_GT(agent.transform().position().y, 0.5f * kRise) << "the agent did not climb";
  EXPECT_LT(worst, 0.01f) << "the agent stood off the surface's height";
}

// The polygons the crowd steps on hold their corners as the surface has them, and one held level
// has Detour's own floor height wherever on it an agent stands; the ramp's are not level.
TEST_F(NavigationTest, CachedPolygonsHoldTheirCornersAndTheFloorsHeight) {
  LoadArenaWithAgent({-7, 0, -5}, [&](Scene& s) {
    s.Create("ramp").AddComponent<NavMeshSource>().AddMesh(
        {{-2.0f, 0.0f, -7.0f}, {4.0f, 1.0f, -7.0f}, {4.0f, 1.0f, -3.0f}, {-2.0f, 0.0f, -3.0f}},
        {0, 2, 1, 0, 3, 2});
  });
  const dtNavMesh& mesh = *nav->query()->getAttachedNavMesh();
  const dtMeshTile* tile = mesh.getTile(0);
  ASSERT_TRUE(tile && tile->header);
  engine::PolygonCache cache;
  int level = 0, sloped = 0;
  // Twice over: the second time every polygon comes from its slot, or is worked out again.
  for (int pass = 0; pass < 2; ++pass) {
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      const dtPolyRef ref = mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p);
      const engine::PolygonCache::Polygon* found = cache.Find(mesh, ref);
      ASSERT_NE(found, nullptr);
      ASSERT_EQ(found->count, poly.vertCount);
      EXPECT_TRUE(found->ground);
      for (int v = 0; v < poly.vertCount; ++v)
        EXPECT_EQ(std::memcmp(&found->verts[v * 3], &tile->verts[poly.verts[v] * 3], 12), 0);
      if (!found->level) {
        ++sloped;
        continue;
      }
      ++level;
      // Points across it, from its middle toward each corner.
      float middle[3] = {0, 0, 0};
      for (int v = 0; v < poly.vertCount; ++v) dtVadd(middle, middle, &found->verts[v * 3]);
      dtVscale(middle, middle, 1.0f / static_cast<float>(poly.vertCount));
      for (int v = 0; v < poly.vertCount; ++v) {
        for (float t : {0.0f, 0.5f, 0.9f}) {
          float point[3];
          dtVlerp(point, middle, &found->verts[v * 3], t);
          float height = -100.0f;
          ASSERT_TRUE(dtStatusSucceed(nav->query()->getPolyHeight(ref, point, &height)));
          EXPECT_EQ(height, found->height);
        }
      }
    }
  }
  EXPECT_GT(level, 0);
  EXPECT_GT(sloped, 0);
  EXPECT_EQ(cache.Find(mesh, 0), nullptr);
}

// A hinted search takes the point on the hint's floor exactly as Detour's height lookup has it, on
// level polygons and on the ramp's, and searches anew for a point off the hint or a step above.
TEST_F(NavigationTest, AHintedSearchKeepsDetoursHeightOnTheHint) {
  LoadArenaWithAgent({-7, 0, -5}, [&](Scene& s) {
    s.Create("ramp").AddComponent<NavMeshSource>().AddMesh(
        {{-2.0f, 0.0f, -7.0f}, {4.0f, 1.0f, -7.0f}, {4.0f, 1.0f, -3.0f}, {-2.0f, 0.0f, -3.0f}},
        {0, 2, 1, 0, 3, 2});
  });
  const glm::vec3 box = NavMeshAgent::kDestinationSearchExtent;
  const float climb = nav->settings().agentMaxClimb;
  std::vector<unsigned int> hints;
  for (float x = -9.5f; x < 10.0f; x += 1.5f)
    for (float z = -9.5f; z < 10.0f; z += 1.5f) {
      glm::vec3 found;
      unsigned int polygon = 0;
      if (nav->FindNearest({x, 0.5f, z}, box, found, polygon)) hints.push_back(polygon);
    }
  ASSERT_GT(hints.size(), 4u);
  int kept = 0, searched = 0;
  // Twice over: the second time the hints' polygons are known.
  for (int pass = 0; pass < 2; ++pass)
    for (unsigned int hint : hints)
      for (float x = -8.0f; x < 9.0f; x += 2.3f)
        for (float z = -8.0f; z < 9.0f; z += 0.7f)
          for (float y : {0.0f, 0.6f, 2.0f}) {
            const glm::vec3 p{x, y, z};
            glm::vec3 want, got;
            unsigned int wantPolygon = 0, gotPolygon = 0;
            float height = 0.0f;
            const bool onHint = dtStatusSucceed(nav->query()->getPolyHeight(hint, &p.x, &height)) &&
                                std::abs(height - p.y) <= climb;
            if (onHint) {
              want = {p.x, height, p.z};
              wantPolygon = hint;
            }
            const bool wanted = onHint || nav->FindNearest(p, box, want, wantPolygon);
            ASSERT_EQ(nav->FindNearestFrom(hint, p, box, got, gotPolygon), wanted);
            if (!wanted) continue;
            ++(onHint ? kept : searched);
            EXPECT_EQ(std::memcmp(&got.x, &want.x, sizeof got), 0) << x << ", " << y << ", " << z;
            EXPECT_EQ(gotPolygon, wantPolygon);
          }
  EXPECT_GT(kept, 0);
  EXPECT_GT(searched, 0);
}

// A cached polygon tells the points inside it as Detour's crossing test does, on its corners
// and edges as well as near and far off them.
TEST_F(NavigationTest, CachedPolygonsContainWhatDetoursTestHasInside) {
  LoadArenaWithAgent({-7, 0, -5}, [](Scene& s) {
    AddBox(s, "PillarA", {3, 1, -4}, {1.5f, 2, 1.5f}, false);
  });
  const dtNavMesh& mesh = *nav->query()->getAttachedNavMesh();
  const dtMeshTile* tile = mesh.getTile(0);
  ASSERT_TRUE(tile && tile->header);
  engine::PolygonCache cache;
  std::mt19937 random(5);
  std::uniform_real_distribution<float> off(-1.0f, 1.0f), along(0.0f, 1.0f);
  int inside = 0, outside = 0;
  for (int p = 0; p < tile->header->polyCount; ++p) {
    const dtPolyRef ref = mesh.getPolyRefBase(tile) | static_cast<dtPolyRef>(p);
    const engine::PolygonCache::Polygon* found = cache.Find(mesh, ref);
    ASSERT_NE(found, nullptr);
    for (int v = 0; v < found->count; ++v) {
      const float* a = &found->verts[v * 3];
      const float* b = &found->verts[((v + 1) % found->count) * 3];
      for (int k = 0; k < 60; ++k) {
        float point[3];
        dtVlerp(point, a, b, k < 20 ? along(random) : 0.0f);
        if (k >= 40) {
          point[0] += off(random);
          point[2] += off(random);
        }
        const bool expected = dtPointInPolygon(point, found->verts, found->count);
        ASSERT_EQ(found->Contains(point), expected) << "polygon " << p << " point " << k;
        (expected ? inside : outside) += 1;
      }
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
}

TEST_F(NavigationTest, SteppedAgentsHoldTheWallsDetoursOwnBoundaryRuleKeeps) {
  // Beside the stepper, each agent has a boundary of its own looked round as the crowd would:
  // once the agent is a quarter of its range from where it last looked, as far as its range,
  // and afresh for a new agent. Running from open floor to the walls and pillars and away, and
  // new agents taking the slots of removed ones by the walls, every agent holds the same walls.
  LoadArenaWithAgent({9, 0, 9}, [](Scene& s) {
    AddBox(s, "PillarA", {3, 1, -4}, {1.5f, 2, 1.5f}, false);
    AddBox(s, "PillarB", {-6, 1, 5}, {2, 2, 1}, false);
  });
  dtCrowd& crowd = *nav->crowd();
  dtNavMeshQuery& query = *nav->query();
  engine::CrowdStepper stepper;
  struct Own {
    int slot = -1;
    float heading = 0;
    std::unique_ptr<dtLocalBoundary> walls = std::make_unique<dtLocalBoundary>();
  };
  std::vector<Own> agents;
  auto add = [&](glm::vec3 at, float heading, Own* reused) {
    glm::vec3 point;
    dtPolyRef polygon = 0;
    ASSERT_TRUE(nav->FindNearest(at, glm::vec3(2.0f), point, polygon));
    dtCrowdAgentParams params{};
    params.radius = 0.45f;
    params.height = 1.8f;
    params.maxAcceleration = 40.0f;
    params.maxSpeed = 3.0f;
    params.collisionQueryRange = 1.8f;
    params.pathOptimizationRange = 6.0f;
    const int slot = crowd.addAgent(&point.x, &params);
    ASSERT_GE(slot, 0);
    Own& own = reused ? *reused : agents.emplace_back();
    if (reused) {
      EXPECT_EQ(slot, own.slot) << "a removed agent's slot is handed on";
    }
    own.slot = slot;
    own.heading = heading;
    own.walls->reset();
  };
  // Half of them in the open north of the wall, half among the walls south of it.
  for (int i = 0; i < 12; ++i) {
    const float turn = 2.0f * glm::pi<float>() * static_cast<float>(i) / 6.0f;
    if (i < 6)
      add({3.0f + 1.5f * std::cos(turn), 0, 5.0f + 1.5f * std::sin(turn)}, turn, nullptr);
    else
      add({-2.0f + 4.0f * std::cos(turn), 0, -5.0f + 3.0f * std::sin(turn)}, turn, nullptr);
  }
  int holding = 0, clear = 0;
  for (int frame = 0; frame < 360; ++frame) {
    if (frame % 90 == 89)
      for (int k = frame / 90; k < static_cast<int>(agents.size()); k += 4) {
        // By the wall's end, the pillars and the floor's edge, or just where the one removed
        // stood, heading elsewhere.
        const glm::vec3 spots[] = {{kWallEndX, 0, -0.8f}, {3, 0, -5.2f}, {-9.2f, 0, 3}};
        const float* stood = crowd.getAgent(agents[k].slot)->npos;
        const glm::vec3 at = k % 2 ? spots[k % 3] : glm::vec3(stood[0], stood[1], stood[2]);
        crowd.removeAgent(agents[k].slot);
        add(at, agents[k].heading + 1.0f, &agents[k]);
      }
    for (Own& own : agents) {
      const dtCrowdAgent& a = *crowd.getAgent(own.slot);
      // Turning back every half second, they run to a wall and away from it again.
      const float heading = own.heading + (frame / 30 % 2 ? glm::pi<float>() : 0.0f);
      const glm::vec3 velocity{3.0f * std::cos(heading), 0, 3.0f * std::sin(heading)};
      crowd.requestMoveVelocity(own.slot, &velocity.x);
      const float range = a.params.collisionQueryRange;
      if (dtVdist2DSqr(a.npos, own.walls->getCenter()) > dtSqr(range * 0.25f))
        own.walls->update(a.corridor.getFirstPoly(), a.npos, range, &query,
                          crowd.getFilter(a.params.queryFilterType));
    }
    stepper.Step(crowd, query, kFrame);
    for (const Own& own : agents) {
      const dtLocalBoundary& held = crowd.getAgent(own.slot)->boundary;
      const int count = own.walls->getSegmentCount();
      ASSERT_EQ(held.getSegmentCount(), count) << "frame " << frame << " slot " << own.slot;
      for (int j = 0; j < count; ++j)
        EXPECT_EQ(std::memcmp(held.getSegment(j), own.walls->getSegment(j), 6 * sizeof(float)), 0)
            << "frame " << frame << " slot " << own.slot << " wall " << j;
      if (count > 0) {
        EXPECT_EQ(std::memcmp(held.getCenter(), own.walls->getCenter(), 3 * sizeof(float)), 0);
      }
      ++(count > 0 ? holding : clear);
    }
  }
  EXPECT_GT(holding, 1000);
  EXPECT_GT(clear, 1000);
}

// In a pack standing closer than anyone's range each agent tracks the nearest of the others,
// however many stand near: the ones it keeps apart from and steers round are the ones beside it.
TEST_F(NavigationTest, InADensePackEachAgentTracksItsNearestNeighbours) {
  constexpr int kColumns = 8, kRows = 5;
  constexpr float kSpacing = 1.2f;  // apart, two radii and a little more
  LoadArenaWithAgent({8, 0, 8}, [](Scene& s) {
    for (int i = 0; i < kColumns * kRows; ++i) {
      SceneObject& o = s.Create("packed" + std::to_string(i));
      o.transform().SetPosition(
          {-8.0f + kSpacing * (i % kColumns), 0, -8.0f + kSpacing * (i / kColumns)});
      o.AddComponent<NavMeshAgent>();
    }
  });
  Run(kFrame);
  dtCrowd& crowd = *nav->crowd();
  int checked = 0;
  for (int i = 0; i < crowd.getAgentCount(); ++i) {
    const dtCrowdAgent& a = *crowd.getAgent(i);
    if (!a.active) continue;
    // Every other agent within its range, nearest first, squared as the crowd keeps them.
    std::vector<float> near;
    for (int j = 0; j < crowd.getAgentCount(); ++j) {
      const dtCrowdAgent& b = *crowd.getAgent(j);
      const float dx = a.npos[0] - b.npos[0], dz = a.npos[2] - b.npos[2];
      const float d2 = dx * dx + dz * dz;
      if (j != i && b.active && d2 <= a.params.collisionQueryRange * a.params.collisionQueryRange)
        near.push_back(d2);
    }
    std::sort(near.begin(), near.end());
    near.resize(std::min<size_t>(near.size(), DT_CROWDAGENT_MAX_NEIGHBOURS));
    std::vector<float> tracked;
    for (int k = 0; k < a.nneis; ++k) tracked.push_back(a.neis[k].dist);
    ASSERT_EQ(tracked.size(), near.size()) << "agent " << i;
    for (size_t k = 0; k < near.size(); ++k)
      EXPECT_NEAR(tracked[k], near[k], 1e-4f) << "agent " << i << ", neighbour " << k;
    checked += !near.empty();
  }
  EXPECT_EQ(checked, kColumns * kRows);
}

// Past kMaxAgents the crowd grows no more: the agent beyond it stays off the surface and says so.
TEST_F(NavigationTest, CrowdHoldsAtMostItsLargestSize) {
  LoadArenaWithAgent({-9, 0, -9});
  for (int i = 1; i <= NavigationWorld::kMaxAgents; ++i) {
    SceneObject& o = world.CreateObject("extra" + std::to_string(i));
    o.transform().SetPosition({-9.5f + 0.75f * (i % 26), 0, -9.5f + 0.75f * (i / 26)});
    const bool placed = o.AddComponent<NavMeshAgent>().isOnNavMesh();
    EXPECT_EQ(placed, i < NavigationWorld::kMaxAgents) << "agent " << i;
  }
  EXPECT_EQ(nav->crowdSlots(), NavigationWorld::kMaxAgents);
  EXPECT_EQ(nav->agentCount(), NavigationWorld::kMaxAgents);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(log.Count("the crowd is full"), 1);
}

TEST_F(NavigationTest, ExplicitBuildTakesInGeometryAddedAtRunTime) {
  world.RegisterScene(kEmpty, [](Scene& s) { s.Create("nothing"); });
  world.LoadSceneNow(kEmpty);
  ASSERT_FALSE(nav->hasSurface());
  SceneObject& floor = world.CreateObject("Floor");
  floor.AddComponent<NavMeshSource>().AddBox({0, -0.25f, 0}, {10, 0.5f, 10});
  SceneObject& monster = world.CreateObject("monster");
  NavMeshAgent& agent = monster.AddComponent<NavMeshAgent>();
  EXPECT_FALSE(agent.isOnNavMesh());

  EXPECT_TRUE(nav->Build());
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.SetDestination({3, 0, 3}));
}

// Every way of having no surface: no service, no geometry, nothing walkable, bad settings,
// a bad mesh. Agents report it, SetDestination fails, frames run on.
struct NoSurfaceCase {
  const char* name;
  std::function<void(Engine&)> setUp;  // before the scene loads
  std::function<void(Scene&)> build;
  const char* logged;  // expected once in the log
};

void PrintTo(const NoSurfaceCase& c, std::ostream* out) {
  *out << c.name;
}

class NoSurfaceTest : public ::testing::TestWithParam<NoSurfaceCase> {
 protected:
  NoSurfaceTest() { engine::Log::SetEcho(false); }
  ~NoSurfaceTest() override { engine::Log::SetEcho(true); }
  LogCapture log;
};

TEST_P(NoSurfaceTest, AgentsReportNoSurfaceAndNothingBreaks) {
  const NoSurfaceCase& c = GetParam();
  Engine world(1);
  c.setUp(world);
  world.RegisterScene(kBattle, [&c](Scene& s) {
    c.build(s);
    s.Create("monster").AddComponent<NavMeshAgent>();
  });
  world.LoadSceneNow(kBattle);
  NavMeshAgent& agent = *world.Find("monster")->GetComponent<NavMeshAgent>();

  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({1, 0, 1}));
  EXPECT_FALSE(agent.Warp({0, 0, 0}));
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  engine::NavMeshHit hit;
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f));
  engine::NavMeshPath path;
  EXPECT_FALSE(engine::NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(log.Count(c.logged), 1) << testing::PrintToString(log.lines);
  EXPECT_EQ(log.Count("not on the walkable surface"), 1);
}

void AddNavigation(Engine& e) {
  e.AddSystem(std::make_unique<NavigationWorld>());
}
void Floor(Scene& s) {
  s.Create("Floor").AddComponent<NavMeshSource>().AddBox({0, -0.25f, 0}, {10, 0.5f, 10});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoSurfaceTest,
    ::testing::Values(
        NoSurfaceCase{"NoNavigationWorld", [](Engine&) {}, Floor, "no NavigationWorld"},
        NoSurfaceCase{"NoGeometry", AddNavigation, [](Scene&) {}, "no walkable surface"},
        NoSurfaceCase{"OnlyBlockingGeometry", AddNavigation,
                      [](Scene& s) {
                        auto& wall = s.Create("Wall").AddComponent<NavMeshSource>();
                        wall.AddBox({0, 1, 0}, {10, 2, 1});
                        wall.walkable = false;
                      },
                      "nothing in the source geometry is walkable"},
        NoSurfaceCase{"ZeroCellSize",
                      [](Engine& e) {
                        e.AddSystem(std::make_unique<NavigationWorld>()).defaultSettings.cellSize =
                            0.0f;
                      },
                      Floor, "cellSize must be above 0"},
        NoSurfaceCase{
            "HugeGeometryForCellSize", AddNavigation,
            [](Scene& s) {
              s.Create("Floor").AddComponent<NavMeshSource>().AddBox({0, -1, 0}, {1e5f, 1, 1e5f});
            },
            "more than can be built"},
        NoSurfaceCase{"BadMeshIsLeftOut", AddNavigation,
                      [](Scene& s) {
                        s.Create("Mesh").AddComponent<NavMeshSource>().AddMesh(
                            {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 7});
                      },
                      "is left out"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
