#include "platform/physics/BroadphaseRefit.h"

namespace engine {

namespace {

// Moves the leaf in the dynamic tree as Bullet's refit does: stretched ahead of its motion when
// it is still near its leaf, put anew when it jumped away. True when the tree changed.
bool MoveLeaf(btDbvtBroadphase& broadphase, btDbvtProxy& p, const btVector3& min,
              btDbvtVolume box) {
  btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET];
  if (!Intersect(p.leaf->volume, box)) {
    tree.update(p.leaf, box);
    ++broadphase.m_updates_done;
    return true;
  }
  const btVector3 delta = min - p.m_aabbMin;
  btVector3 velocity(((p.m_aabbMax - p.m_aabbMin) / 2) * broadphase.m_prediction);
  for (int i = 0; i < 3; ++i)
    if (delta[i] < 0) velocity[i] = -velocity[i];
  if (!tree.update(p.leaf, box, velocity, gDbvtMargin)) return false;
  ++broadphase.m_updates_done;
  return true;
}

}  // namespace

void BroadphaseRefit::Reshape(btDbvtBroadphase& broadphase, btDbvtProxy& p, const btVector3& min,
                              const btVector3& max, btDispatcher* dispatcher) {
  // A proxy in the tree of still objects moves trees: Bullet's refit does that.
  if (p.stage == btDbvtBroadphase::STAGECOUNT) {
    broadphase.setAabb(&p, min, max, dispatcher);
    return;
  }
  ++broadphase.m_updates_call;
  const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
  const bool moved = MoveLeaf(broadphase, p, min, box);
  Restage(broadphase, p);
  p.m_aabbMin = min;
  p.m_aabbMax = max;
  if (!moved) return;
  broadphase.m_needcleanup = true;
  if (broadphase.m_deferedcollide) return;
  MeetLeaf(broadphase, broadphase.m_sets[btDbvtBroadphase::FIXED_SET], *p.leaf);
  MeetLeaf(broadphase, broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET], *p.leaf);
}

void BroadphaseRefit::MeetLeaf(btDbvtBroadphase& broadphase, const btDbvt& tree,
                               const btDbvtNode& leaf) {
  if (!tree.m_root) return;
  // A walk holds at most one node a level and a sibling for each above it: no more than the
  // leaves.
  if (stack_.size() < size_t(tree.m_leaves) + 1) stack_.resize(size_t(tree.m_leaves) + 1);
  const btDbvtNode** stack = stack_.data();
  auto* self = static_cast<btBroadphaseProxy*>(leaf.data);
  int top = 0;
  stack[top++] = tree.m_root;
  do {
    const btDbvtNode* n = stack[--top];
    if (n == &leaf || !Intersect(n->volume, leaf.volume)) continue;
    if (n->isinternal()) {
      stack[top++] = n->childs[0];
      stack[top++] = n->childs[1];
      continue;
    }
    // Every pair offered counts as new, whether the cache takes it or not.
    broadphase.m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(n->data), self);
    ++broadphase.m_newpairs;
  } while (top > 0);
}

}  // namespace engine
