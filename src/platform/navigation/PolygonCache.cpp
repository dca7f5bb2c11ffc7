/*
 * Keeps polygons copied out of a Detour mesh in a fixed table, where a hash of the reference picks
 * the slot. Find answers from the slot when it already holds that reference; otherwise it copies
 * the polygon over whatever was there and has Level check the copied corners.
 */
#include "platform/navigation/PolygonCache.h"

#include <DetourCommon.h>

namespace engine {

namespace {

// Whether every corner and every point of the height detail stands at the first corner's
// height: then every triangle of the detail is level there.
bool Level(const dtMeshTile& tile, const dtPoly& poly, const float* verts) {
  if (!tile.detailMeshes) return false;
  const float y = verts[1];
  for (int i = 1; i < poly.vertCount; ++i)
    if (verts[i * 3 + 1] != y) return false;
  // Detail meshes run parallel to the polygons, so one index serves both.
  const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
  for (int i = 0; i < detail.vertCount; ++i)
    if (tile.detailVerts[(detail.vertBase + i) * 3 + 1] != y) return false;
  return true;
}

}  // namespace

const PolygonCache::Polygon* PolygonCache::Find(const dtNavMesh& mesh, dtPolyRef ref) {
  if (slots_.empty()) slots_.resize(kSlots);
  Polygon& slot = slots_[((ref * 2654435761u) >> 16) & (kSlots - 1)];
  // Empty slots carry reference 0, so 0 must not count as a hit.
  if (slot.ref == ref && ref != 0) return &slot;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly))) return nullptr;
  // A pointer handed out earlier for this slot shows the new polygon from here on.
  slot.ref = ref;
  slot.count = poly->vertCount;
  slot.ground = poly->getType() == DT_POLYTYPE_GROUND;
  for (int i = 0; i < slot.count; ++i)
    dtVcopy(&slot.verts[i * 3], &tile->verts[poly->verts[i] * 3]);
  for (int i = 0, j = slot.count - 1; i < slot.count; j = i++) {
    const float* vi = &slot.verts[i * 3];
    const float* vj = &slot.verts[j * 3];
    slot.edges[i] = {vi[0], vi[2], vj[2], vj[0] - vi[0], vj[2] - vi[2]};
  }
  slot.level = slot.ground && Level(*tile, *poly, slot.verts);
  slot.height = slot.verts[1];
  return &slot;
}

}  // namespace engine
