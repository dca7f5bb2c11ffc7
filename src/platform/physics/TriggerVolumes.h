#pragma once
// Engine side: the trigger volumes, kept in a bounding-volume tree of their own instead of in
// Bullet's broadphase. A crowd's sight volumes overlap each other by the hundred and meet none of
// them; in the broadphase every move of one searched all those overlaps again. Here a move is a
// refit, and the physics world searches the tree only from colliders whose layers meet a volume.

#include <array>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/PhysicsProxy.h"

namespace engine {

class TriggerVolumes {
 public:
  // A leaf is this much larger than its volume on every side (units), so that a walking crowd's
  // volumes are refitted every few steps instead of every step.
  static constexpr float kLeafMargin = 0.5f;

  // The proxy's own object is placed and its shape built; the box is taken from them.
  void Add(ColliderProxy& proxy);
  void Remove(ColliderProxy& proxy);
  // After the proxy's own object was placed anew.
  void Moved(ColliderProxy& proxy);
  void SetLayer(ColliderProxy& proxy, int layer);
  // Bit l: a volume on layer l is in the tree.
  uint32_t layers() const { return layers_; }

  // Calls fn(ColliderProxy&) for every volume whose box overlaps [min, max], in the order of
  // Bullet's own walk of the tree (btDbvt::collideTV), on a stack of plain pointers: the
  // fighters search the tree every step, and Bullet's stack checks its room at every push.
  // fn must leave the tree as it is.
  template <class Fn>
  void Overlapping(const btVector3& min, const btVector3& max, Fn&& fn) {
    if (!tree_.m_root) return;
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    // A walk holds at most one node a level and a sibling for each above it: no more than the
    // leaves.
    if (stack_.size() < size_t(tree_.m_leaves) + 1) stack_.resize(size_t(tree_.m_leaves) + 1);
    const btDbvtNode** stack = stack_.data();
    int top = 0;
    stack[top++] = tree_.m_root;
    do {
      const btDbvtNode* n = stack[--top];
      if (!Intersect(n->volume, box)) continue;
      if (n->isinternal()) {
        stack[top++] = n->childs[0];
        stack[top++] = n->childs[1];
        continue;
      }
      ColliderProxy& proxy = *static_cast<ColliderProxy*>(n->data);
      // Leaves are fat: the volume's own box decides.
      if (BoxesOverlap(proxy, min, max)) fn(proxy);
    } while (top > 0);
  }
  // Calls fn(ColliderProxy&) for every volume whose leaf the segment crosses.
  template <class Fn>
  void Crossed(const btVector3& from, const btVector3& to, Fn&& fn) const {
    Visit<Fn> visit(fn);
    btDbvt::rayTest(tree_.m_root, from, to, visit);
  }

 private:
  template <class Fn>
  struct Visit : btDbvt::ICollide {
    explicit Visit(Fn& fn) : fn(fn) {}
    void Process(const btDbvtNode* leaf) override { fn(*static_cast<ColliderProxy*>(leaf->data)); }
    Fn& fn;
  };
  static bool BoxesOverlap(const ColliderProxy& proxy, const btVector3& min, const btVector3& max) {
    return TestAabbAgainstAabb2(proxy.boxMin, proxy.boxMax, min, max);
  }
  static void Measure(ColliderProxy& proxy);
  void Count(int layer, int delta);

  btDbvt tree_;
  std::vector<const btDbvtNode*> stack_;
  std::array<int, 32> perLayer_{};
  uint32_t layers_ = 0;
};

}  // namespace engine
