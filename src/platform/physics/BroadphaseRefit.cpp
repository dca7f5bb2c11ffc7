#include "platform/physics/BroadphaseRefit.h"

namespace engine {

namespace {

// Off its stage's list and onto the front of the current one's, as Bullet's refit moves it.
void Restage(btDbvtBroadphase& broadphase, btDbvtProxy& p) {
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

bool BroadphaseRefit::Refit(btDbvtBroadphase& broadphase, btBroadphaseProxy& proxy,
                            const btVector3& min, const btVector3& max, btDispatcher* dispatcher) {
  auto& p = static_cast<btDbvtProxy&>(proxy);
  // A proxy in the tree of still objects moves trees: Bullet's refit does that.
  if (p.stage == btDbvtBroadphase::STAGECOUNT) {
    broadphase.setAabb(&proxy, min, max, dispatcher);
    return false;
  }
  ++broadphase.m_updates_call;
  const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
  const bool held = Intersect(p.leaf->volume, box) && p.leaf->volume.Contain(box);
  const bool moved = !held && MoveLeaf(broadphase, p, min, box);
  Restage(broadphase, p);
  p.m_aabbMin = min;
  p.m_aabbMax = max;
  if (!moved) return held;
  broadphase.m_needcleanup = true;
  if (broadphase.m_deferedcollide) return false;
  MeetLeaf(broadphase, broadphase.m_sets[btDbvtBroadphase::FIXED_SET], *p.leaf);
  MeetLeaf(broadphase, broadphase.m_sets[btDbvtBroadphase::DYNAMIC_SET], *p.leaf);
  return false;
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
