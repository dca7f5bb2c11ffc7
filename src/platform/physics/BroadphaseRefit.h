#pragma once
// Engine side: a moved object's box handed to Bullet's broadphase. A walking crowd's boxes stay
// inside their leaves, which are stretched ahead of the motion, for several steps; Bullet's own
// refit works out the stretch and calls into its tree for each of them only to find the leaf
// holds. Here a box its leaf holds is noted as that refit notes it; one that leaves it is moved in
// the tree by the tree's own update, and its new pairs are looked for by a walk of plain pointers
// instead of Bullet's walk over pairs of nodes.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

class BroadphaseRefit {
 public:
  // The same as broadphase.setAabb(&proxy, min, max, dispatcher), bit for bit, in every field of
  // the broadphase and its pair cache. True when the box stayed inside its leaf (the tree
  // untouched).
  // In line for a box its leaf holds, most of a walking crowd's at every step.
  bool Refit(btDbvtBroadphase& broadphase, btBroadphaseProxy& proxy, const btVector3& min,
             const btVector3& max, btDispatcher* dispatcher) {
    auto& p = static_cast<btDbvtProxy&>(proxy);
    if (p.stage != btDbvtBroadphase::STAGECOUNT) {
      const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
      if (Intersect(p.leaf->volume, box) && p.leaf->volume.Contain(box)) {
        ++broadphase.m_updates_call;
        Restage(broadphase, p);
        p.m_aabbMin = min;
        p.m_aabbMax = max;
        return true;
      }
    }
    Reshape(broadphase, p, min, max, dispatcher);
    return false;
  }

 private:
  // Off its stage's list and onto the front of the current one's, as Bullet's refit moves it.
  static void Restage(btDbvtBroadphase& broadphase, btDbvtProxy& p) {
    btDbvtProxy*& from = broadphase.m_stageRoots[p.stage];
    if (p.links[0])
      p.links[0]->links[1] = p.links[1];
    else
      from = p.links[1];
    if (p.links[1]) p.links[1]->links[0] = p.links[0];
    p.stage = broadphase.m_stageCurrent;
    btDbvtProxy*& to = broadphase.m_stageRoots[p.stage];
    p.links[0] = nullptr;
    p.links[1] = to;
    if (to) to->links[0] = &p;
    to = &p;
  }
  // Refit for a box that leaves its leaf, or of a proxy among the still objects.
  void Reshape(btDbvtBroadphase& broadphase, btDbvtProxy& p, const btVector3& min,
               const btVector3& max, btDispatcher* dispatcher);
  // Offers the pair cache every leaf of the tree whose box meets the leaf's, in the order of
  // Bullet's walk of the tree against one leaf (btDbvt::collideTTpersistentStack).
  void MeetLeaf(btDbvtBroadphase& broadphase, const btDbvt& tree, const btDbvtNode& leaf);

  std::vector<const btDbvtNode*> stack_;
};

}  // namespace engine
