/*
 * Turns source triangles and agent settings into a single-tile Detour navigation mesh, or into a
 * message saying which check or step stopped it. Settings and geometry are checked first, because
 * the later arithmetic divides by the cell sizes and indexes vertices unchecked. Recast then
 * voxelizes the triangles, filters and erodes the walkable cells, and traces them into polygons,
 * with each stage reading the one before. Detour packs the result into one buffer that the mesh
 * takes over. Intermediate stages sit in owning pointers, so a return at any step frees them.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace engine {

namespace {

// Regions smaller than this many cells are dropped (8 x 8 cells: 2.4 m square at 0.3 m cells),
// so slivers between obstacles do not become islands that agents snap onto.
constexpr int kMinRegionCells = 8 * 8;
// Regions smaller than this are merged into a neighbour, which keeps the polygon count low.
constexpr int kMergeRegionCells = 20 * 20;
// Longest polygon edge along a wall, in world units: long edges make thin polygons.
constexpr float kMaxEdgeLength = 12.0f;
// How far a traced outline may stray from the voxel edge, in cells.
constexpr float kMaxSimplificationError = 1.3f;
// Detail heights are sampled every six cells and may be one cell height off.
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;
// Every polygon may be walked; the crowd's default filter passes any flag.
constexpr unsigned short kWalkFlag = 1;

// Recast reports failures through its context; keep the first error for the build's message.
class BuildContext : public rcContext {
 public:
  // Passing true turns on logging, without which doLog would not be called and no error text kept;
  // it turns timing on too, so that is switched off again.
  BuildContext() : rcContext(true) { enableTimer(false); }
  std::string error;

 protected:
  // Later errors are ignored once one is held, since they tend to follow from the first.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && error.empty()) error.assign(msg, static_cast<size_t>(len));
  }
};

// One overload for each Recast type, so a single deleter serves them all and the pointer's type
// picks the matching free function.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

NavMeshBuildResult Fail(std::string message) {
  NavMeshBuildResult result;
  result.error = std::move(message);
  return result;
}

// Adds Recast's own words when it logged any: "navigation: building regions failed (...)"; without
// them the message ends at "failed".
NavMeshBuildResult Fail(const BuildContext& context, const char* step) {
  std::string message = std::string("navigation: ") + step + " failed";
  if (!context.error.empty()) message += " (" + context.error + ")";
  return Fail(std::move(message));
}

// Returns an empty string when the geometry is sound. TriangleAreas and the rasterizer use the
// indices as they are, and one NaN or infinite vertex would spoil the bounds and with them the
// grid size.
std::string ValidateGeometry(const NavMeshGeometry& geometry) {
  const int count = static_cast<int>(geometry.vertices.size());
  for (const glm::vec3& v : geometry.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
      return "navigation: source geometry has a vertex that is not a finite number";
  for (const auto& t : geometry.triangles)
    if (t.a < 0 || t.b < 0 || t.c < 0 || t.a >= count || t.b >= count || t.c >= count)
      return "navigation: source geometry has a triangle index out of range";
  return {};
}

rcConfig MakeConfig(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = kMaxSimplificationError;
  cfg.minRegionArea = kMinRegionCells;
  cfg.mergeRegionArea = kMergeRegionCells;
  // Detour refuses polygons with more corners than this, so Recast is held to the same limit.
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * kDetailSampleCells;
  cfg.detailSampleMaxError = s.cellHeight * kDetailMaxErrorCells;
  // Needs at least one vertex, and reads the vertices as one packed run of floats.
  rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), cfg.bmin,
               cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

std::string CheckGrid(const rcConfig& cfg) {
  // Widened before multiplying: 50,000 x 50,000 cells would already overflow an int.
  const long long cells = static_cast<long long>(cfg.width) * cfg.height;
  if (cells > NavMeshBuilder::kMaxGridCells)
    return "navigation: the geometry spans " + std::to_string(cfg.width) + " x " +
           std::to_string(cfg.height) + " cells, more than can be built; raise cellSize";
  // Recast keeps span heights in a few bits, so the vertical extent counted in cells has its own
  // limit, apart from the grid's area.
  const float spans = (cfg.bmax[1] - cfg.bmin[1]) / cfg.ch;
  if (spans >= static_cast<float>(RC_SPAN_MAX_HEIGHT))
    return "navigation: the geometry is too tall for cellHeight; raise cellHeight";
  return {};
}

// Triangles that are walkable sources and flat enough are walkable; the rest only block.
std::vector<unsigned char> TriangleAreas(const NavMeshGeometry& geometry, float maxSlope) {
  // The limit as the upward part of a unit normal: 45 degrees gives 0.707, so a 30 degree ramp
  // (0.866) passes and a 60 degree one (0.5) does not.
  const float minNormalY = std::cos(glm::radians(maxSlope));
  std::vector<unsigned char> areas(geometry.triangles.size(), RC_NULL_AREA);
  for (size_t i = 0; i < geometry.triangles.size(); ++i) {
    const auto& t = geometry.triangles[i];
    if (!t.walkable) continue;
    const glm::vec3& a = geometry.vertices[t.a];
    // Winding matters: corners (0,0,0), (0,0,1), (1,0,0) give a normal pointing up, while the
    // reverse order points down and is never walkable.
    const glm::vec3 n = glm::cross(geometry.vertices[t.b] - a, geometry.vertices[t.c] - a);
    const float length = glm::length(n);
    // A triangle without area has a zero normal; the length test comes first to avoid dividing by
    // it.
    if (length > 0.0f && n.y / length > minNormalY) areas[i] = RC_WALKABLE_AREA;
  }
  return areas;
}

}  // namespace

// Returns the first problem found, or an empty string. The finite test is needed beside each range
// test because comparisons with NaN are false and would let it through.
std::string NavMeshBuilder::Validate(const NavMeshBuildSettings& s) {
  auto finite = [](float v) { return std::isfinite(v); };
  if (!finite(s.cellSize) || s.cellSize <= 0.0f) return "navigation: cellSize must be above 0";
  if (!finite(s.cellHeight) || s.cellHeight <= 0.0f)
    return "navigation: cellHeight must be above 0";
  if (!finite(s.agentRadius) || s.agentRadius <= 0.0f)
    return "navigation: agentRadius must be above 0";
  if (!finite(s.agentHeight) || s.agentHeight <= 0.0f)
    return "navigation: agentHeight must be above 0";
  if (!finite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f)
    return "navigation: agentMaxClimb must be 0 or more";
  if (!finite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope > 89.0f)
    return "navigation: agentMaxSlope must be within 0..89 degrees";
  return {};
}

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                         const NavMeshBuildSettings& settings) {
  if (geometry.empty()) return Fail("navigation: no source geometry");
  if (std::string e = Validate(settings); !e.empty()) return Fail(std::move(e));
  if (std::string e = ValidateGeometry(geometry); !e.empty()) return Fail(std::move(e));

  rcConfig cfg = MakeConfig(geometry, settings);
  if (std::string e = CheckGrid(cfg); !e.empty()) return Fail(std::move(e));

  BuildContext ctx;
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.triangles.size());
  std::vector<int> indices;
  indices.reserve(geometry.triangles.size() * 3);
  // Kept in the triangles' order, since the rasterizer pairs each three indices with the entry of
  // the same number in areas.
  for (const auto& t : geometry.triangles) indices.insert(indices.end(), {t.a, t.b, t.c});
  const std::vector<unsigned char> areas = TriangleAreas(geometry, settings.agentMaxSlope);

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(ctx, "creating the height field");
  if (!rcRasterizeTriangles(&ctx, &geometry.vertices[0].x, vertexCount, indices.data(),
                            areas.data(), triangleCount, *solid, cfg.walkableClimb))
    return Fail(ctx, "rasterizing the source triangles");

  // The order matters. The first filter makes a low obstacle's top walkable when it is within
  // climbing reach of walkable ground below, which could undo the ledge filter's work if it ran
  // later. The last one drops spans without enough headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail(ctx, "compacting the height field");
  // The compact field holds all that later steps need, so the larger one is freed early to lower
  // peak memory.
  solid.reset();
  // Done before regions are formed, so the finished surface is where an agent's centre may stand.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return Fail(ctx, "eroding by the agent radius");
  // The region step grows its regions from these distances, so this has to run first.
  if (!rcBuildDistanceField(&ctx, *chf)) return Fail(ctx, "building the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail(ctx, "building regions");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail(ctx, "tracing contours");
  // Recast counts an empty outline set as success, so it is caught here with a message of its own.
  if (contours->nconts == 0) return Fail("navigation: nothing in the source geometry is walkable");

  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
    return Fail(ctx, "building polygons");
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  // Samples heights from the compact field again, which therefore has to live until here.
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist,
                                        cfg.detailSampleMaxError, *detail))
    return Fail(ctx, "building the height detail");
  if (polys->npolys == 0) return Fail("navigation: nothing in the source geometry is walkable");
  // Detour stores vertex indices in 16 bits.
  if (polys->nverts >= 0xffff) return Fail("navigation: the surface has too many vertices");

  for (int i = 0; i < polys->npolys; ++i) {
    // A polygon whose flags stay zero matches no query filter and could not be walked.
    polys->flags[i] = kWalkFlag;
    // Moves walkable ground to Detour's area 0.
    if (polys->areas[i] == RC_WALKABLE_AREA) polys->areas[i] = 0;
  }

  // Only borrows the arrays of polys and detail, so both must outlive the packing call, which
  // copies them.
  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in world units, unlike their namesakes in cfg, which count cells.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding-volume tree lets nearest-point lookups skip most polygons instead of testing
  // each.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize))
    return Fail("navigation: packing the navigation mesh failed");

  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    // Detour's allocator made the buffer, so it has to go back through dtFree.
    dtFree(data);
    return Fail("navigation: out of memory for the navigation mesh");
  }
  // With DT_TILE_FREE_DATA the mesh owns data once init succeeds; before that it is ours.
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail("navigation: loading the navigation mesh failed");
  }

  NavMeshBuildResult result;
  result.mesh = std::move(mesh);
  result.polygons = polys->npolys;
  return result;
}

}  // namespace engine
