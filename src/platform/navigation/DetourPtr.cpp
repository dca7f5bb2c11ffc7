/*
 * Gives each handle's object to the Detour free call matching its type; unique_ptr never calls
 * these with a null pointer.
 */
#include "platform/navigation/DetourPtr.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

void DetourDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}
void DetourDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}
void DetourDeleter::operator()(dtCrowd* crowd) const {
  dtFreeCrowd(crowd);
}

}  // namespace engine
