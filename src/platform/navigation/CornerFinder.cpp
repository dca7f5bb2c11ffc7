#include "platform/navigation/CornerFinder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstring>

#include "platform/navigation/PolygonCache.h"

namespace engine {

namespace {

// The corridor's own rules: corners this close to where the agent stands are passed already; a
// start this close to the first portal has gone through it.
constexpr float kPassedCorner = 0.01f;
constexpr float kThroughPortal = 0.001f;

struct Polygon {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
};

bool Look(const dtNavMesh& mesh, dtPolyRef ref, Polygon& found) {
  return dtStatusSucceed(mesh.getTileAndPolyByRef(ref, &found.tile, &found.poly));
}

// The polygon's point nearest to pos across the floor: pos itself inside it, else the nearest
// point of its nearest edge.
void ClosestOnBoundary(const Polygon& p, const float* pos, float* closest) {
  float verts[DT_VERTS_PER_POLYGON * 3] = {};
  float edgeDistance[DT_VERTS_PER_POLYGON];
  float edgeAlong[DT_VERTS_PER_POLYGON];
  const int count = p.poly->vertCount;
  for (int i = 0; i < count; ++i) dtVcopy(&verts[i * 3], &p.tile->verts[p.poly->verts[i] * 3]);
  // Inside by the same crossing test as the query's, without its distances to every edge: an
  // agent stands inside its polygon nearly always.
  if (dtPointInPolygon(pos, verts, count) ||
      dtDistancePtPolyEdgesSqr(pos, verts, count, edgeDistance, edgeAlong)) {
    dtVcopy(closest, pos);
    return;
  }
  float nearest = edgeDistance[0];
  int edge = 0;
  for (int i = 1; i < count; ++i) {
    if (edgeDistance[i] < nearest) {
      nearest = edgeDistance[i];
      edge = i;
    }
  }
  dtVlerp(closest, &verts[edge * 3], &verts[((edge + 1) % count) * 3], edgeAlong[edge]);
}

// The shared edge from one ground polygon to the next within a tile, left and right as seen
// going through; false for any other way over, which the query works out.
bool Portal(const Polygon& from, dtPolyRef to, const Polygon& next, float* left, float* right) {
  if (from.poly->getType() != DT_POLYTYPE_GROUND || next.poly->getType() != DT_POLYTYPE_GROUND)
    return false;
  for (unsigned int i = from.poly->firstLink; i != DT_NULL_LINK; i = from.tile->links[i].next) {
    const dtLink& link = from.tile->links[i];
    if (link.ref != to) continue;
    if (link.side != 0xff) return false;
    const int v0 = from.poly->verts[link.edge];
    const int v1 = from.poly->verts[(link.edge + 1) % from.poly->vertCount];
    dtVcopy(left, &from.tile->verts[v0 * 3]);
    dtVcopy(right, &from.tile->verts[v1 * 3]);
    return true;
  }
  return false;
}

struct Corners {
  float* verts;
  unsigned char* flags;
  dtPolyRef* polys;
  int max;
  int count = 0;

  // Adds a corner, or moves the last one's flags and polygon onto it when it stands there;
  // false once full or at the end.
  bool Add(const float* pos, unsigned char flag, dtPolyRef poly) {
    if (count > 0 && dtVequal(&verts[(count - 1) * 3], pos)) {
      flags[count - 1] = flag;
      polys[count - 1] = poly;
      return true;
    }
    dtVcopy(&verts[count * 3], pos);
    flags[count] = flag;
    polys[count] = poly;
    ++count;
    return count < max && flag != DT_STRAIGHTPATH_END;
  }
};

// The funnel through the portals of path from start to end (both on their polygons): the
// corner where the way bends round one side of the funnel starts a new one. portal(from, to,
// left, right) tells the way from one polygon to the next, false for one left to the query;
// so is the whole walk then.
template <class PortalOf>
bool Funnel(const float* start, const float* end, const dtPolyRef* path, int pathCount,
            PortalOf&& portal, Corners& out) {
  if (!out.Add(start, DT_STRAIGHTPATH_START, path[0])) return true;
  if (pathCount > 1) {
    float apex[3], apexLeft[3], apexRight[3];
    dtVcopy(apex, start);
    dtVcopy(apexLeft, apex);
    dtVcopy(apexRight, apex);
    int apexIndex = 0, leftIndex = 0, rightIndex = 0;
    dtPolyRef leftPoly = path[0], rightPoly = path[0];
    for (int i = 0; i < pathCount; ++i) {
      float left[3], right[3];
      if (i + 1 < pathCount) {
        if (!portal(path[i], path[i + 1], left, right)) return false;
        float along = 0.0f;
        if (i == 0 && dtDistancePtSegSqr2D(apex, left, right, along) < dtSqr(kThroughPortal))
          continue;
      } else {
        dtVcopy(left, end);
        dtVcopy(right, end);
      }
      const dtPolyRef beyond = i + 1 < pathCount ? path[i + 1] : 0;
      if (dtTriArea2D(apex, apexRight, right) <= 0.0f) {
        if (dtVequal(apex, apexRight) || dtTriArea2D(apex, apexLeft, right) > 0.0f) {
          dtVcopy(apexRight, right);
          rightPoly = beyond;
          rightIndex = i;
        } else {
          dtVcopy(apex, apexLeft);
          apexIndex = leftIndex;
          if (!out.Add(apex, leftPoly ? 0 : DT_STRAIGHTPATH_END, leftPoly)) return true;
          dtVcopy(apexLeft, apex);
          dtVcopy(apexRight, apex);
          leftIndex = rightIndex = apexIndex;
          i = apexIndex;
          continue;
        }
      }
      if (dtTriArea2D(apex, apexLeft, left) >= 0.0f) {
        if (dtVequal(apex, apexLeft) || dtTriArea2D(apex, apexRight, left) < 0.0f) {
          dtVcopy(apexLeft, left);
          leftPoly = beyond;
          leftIndex = i;
        } else {
          dtVcopy(apex, apexRight);
          apexIndex = rightIndex;
          if (!out.Add(apex, rightPoly ? 0 : DT_STRAIGHTPATH_END, rightPoly)) return true;
          dtVcopy(apexLeft, apex);
          dtVcopy(apexRight, apex);
          leftIndex = rightIndex = apexIndex;
          i = apexIndex;
          continue;
        }
      }
    }
  }
  out.Add(end, DT_STRAIGHTPATH_END, 0);
  return true;
}

}  // namespace

bool CornerFinder::PortalBetween(const dtNavMesh& mesh, dtPolyRef from, dtPolyRef to, float* left,
                                 float* right) {
  if (portals_.empty()) portals_.resize(kPortalSlots);
  const unsigned int hash = from * 2654435761u ^ to * 2246822519u;
  KnownPortal& known = portals_[(hash >> 16) & (kPortalSlots - 1)];
  if (known.from != from || known.to != to) {
    Polygon fromPolygon, toPolygon;
    if (!Look(mesh, from, fromPolygon) || !Look(mesh, to, toPolygon) ||
        !Portal(fromPolygon, to, toPolygon, known.left, known.right)) {
      known.from = 0;
      return false;
    }
    known.from = from;
    known.to = to;
  }
  dtVcopy(left, known.left);
  dtVcopy(right, known.right);
  return true;
}

bool CornerFinder::ClampedEnd(const dtNavMesh& mesh, int slot, dtPolyRef polygon,
                              const float* target, float* clamped) {
  End* kept = nullptr;
  if (slot >= 0) {
    if (static_cast<size_t>(slot) >= ends_.size()) ends_.resize(static_cast<size_t>(slot) + 1);
    kept = &ends_[static_cast<size_t>(slot)];
    if (kept->polygon == polygon && std::memcmp(kept->target, target, sizeof(kept->target)) == 0) {
      dtVcopy(clamped, kept->clamped);
      return true;
    }
  }
  Polygon p;
  if (!Look(mesh, polygon, p)) return false;
  ClosestOnBoundary(p, target, clamped);
  if (kept) {
    kept->polygon = polygon;
    dtVcopy(kept->target, target);
    dtVcopy(kept->clamped, clamped);
  }
  return true;
}

bool CornerFinder::Walk(const dtPathCorridor& corridor, const dtNavMesh& mesh, int slot,
                        float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                        PolygonCache* polygons, int& count) {
  const float* pos = corridor.getPos();
  const float* target = corridor.getTarget();
  const dtPolyRef* path = corridor.getPath();
  const int pathCount = corridor.getPathCount();
  if (pathCount <= 0 || path[0] == 0 || maxCorners <= 0 || !dtVisfinite(pos) ||
      !dtVisfinite(target))
    return false;
  Polygon first;
  float start[3], end[3];
  if (!Look(mesh, path[0], first)) return false;
  const PolygonCache::Polygon* kept = polygons ? polygons->Find(mesh, path[0]) : nullptr;
  if (kept && kept->Contains(pos))
    dtVcopy(start, pos);
  else
    ClosestOnBoundary(first, pos, start);
  if (!ClampedEnd(mesh, slot, path[pathCount - 1], target, end)) return false;
  Corners out{verts, flags, polys, maxCorners};
  auto portal = [&](dtPolyRef from, dtPolyRef to, float* left, float* right) {
    return PortalBetween(mesh, from, to, left, right);
  };
  if (!Funnel(start, end, path, pathCount, portal, out)) return false;
  count = out.count;
  return true;
}

int CornerFinder::Find(const dtPathCorridor& corridor, const dtNavMeshQuery& query, int slot,
                       float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners,
                       PolygonCache* polygons) {
  int count = 0;
  if (!Walk(corridor, *query.getAttachedNavMesh(), slot, verts, flags, polys, maxCorners, polygons,
            count))
    query.findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                           corridor.getPathCount(), verts, flags, polys, &count, maxCorners);
  // Corners it stands at are passed, and nothing beyond an off-mesh link is steered by.
  const float* pos = corridor.getPos();
  while (count > 0) {
    if ((flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) ||
        dtVdist2DSqr(&verts[0], pos) > dtSqr(kPassedCorner))
      break;
    --count;
    if (count > 0) {
      std::memmove(flags, flags + 1, sizeof(*flags) * count);
      std::memmove(polys, polys + 1, sizeof(*polys) * count);
      std::memmove(verts, verts + 3, sizeof(*verts) * 3 * count);
    }
  }
  for (int i = 0; i < count; ++i) {
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) {
      count = i + 1;
      break;
    }
  }
  return count;
}

}  // namespace engine
