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
  bool Refit(btDbvtBroadphase& broadphase, btBroadphaseProxy& proxy, const btVector3& min,
             const btVector3& max, btDispatcher* dispatcher);

 private:
  // Offers the pair cache every leaf of the tree whose box meets the leaf's, in the order of
  // Bullet's walk of the tree against one leaf (btDbvt::collideTTpersistentStack).
  void MeetLeaf(btDbvtBroadphase& broadphase, const btDbvt& tree, const btDbvtNode& leaf);

  std::vector<const btDbvtNode*> stack_;
};

}  // namespace engine
