#include "platform/physics/BroadphaseRefit.h"

namespace engine {

bool RefitBox(btDbvtBroadphase& broadphase, btBroadphaseProxy& proxy, const btVector3& min,
              const btVector3& max, btDispatcher* dispatcher) {
  auto& p = static_cast<btDbvtProxy&>(proxy);
  const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
  // A proxy in the tree of still objects moves trees, and a box out of its leaf refits it and
  // looks for new pairs: Bullet's refit does both.
  if (p.stage == btDbvtBroadphase::STAGECOUNT || !Intersect(p.leaf->volume, box) ||
      !p.leaf->volume.Contain(box)) {
    broadphase.setAabb(&proxy, min, max, dispatcher);
    return false;
  }
  ++broadphase.m_updates_call;
  // Off its stage's list and onto the front of the current one's, as the refit moves it.
  btDbvtProxy*& from = broadphase.m_stageRoots[p.stage];
  if (p.links[0])
    p.links[0]->links[1] = p.links[1];
  else
    from = p.links[1];
  if (p.links[1]) p.links[1]->links[0] = p.links[0];
  p.m_aabbMin = min;
  p.m_aabbMax = max;
  p.stage = broadphase.m_stageCurrent;
  btDbvtProxy*& to = broadphase.m_stageRoots[p.stage];
  p.links[0] = nullptr;
  p.links[1] = to;
  if (to) to->links[0] = &p;
  to = &p;
  return true;
}

}  // namespace engine
