#pragma once
// Engine side: the trigger volumes, kept in a bounding-volume tree of their own instead of in
// Bullet's broadphase. A crowd's sight volumes overlap each other by the hundred and meet none of
// them; in the broadphase every move of one searched all those overlaps again. Here a move is a
// refit, and the physics world searches the tree only from colliders whose layers meet a volume.

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine {

struct ColliderProxy;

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

  // Calls fn(ColliderProxy&) for every volume whose box overlaps [min, max].
  template <class Fn>
  void Overlapping(const btVector3& min, const btVector3& max, Fn&& fn) {
    Visit<Fn> visit(fn, min, max);
    tree_.collideTVNoStackAlloc(tree_.m_root, btDbvtVolume::FromMM(min, max), stack_, visit);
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
    explicit Visit(Fn& fn) : fn(fn), exact(false) {}
    Visit(Fn& fn, const btVector3& min, const btVector3& max)
        : fn(fn), min(min), max(max), exact(true) {}
    void Process(const btDbvtNode* leaf) override {
      ColliderProxy& proxy = *static_cast<ColliderProxy*>(leaf->data);
      // Leaves are fat: the volume's own box decides.
      if (exact && !BoxesOverlap(proxy, min, max)) return;
      fn(proxy);
    }
    Fn& fn;
    btVector3 min, max;
    bool exact;
  };
  static bool BoxesOverlap(const ColliderProxy& proxy, const btVector3& min, const btVector3& max);
  static void Measure(ColliderProxy& proxy);
  void Count(int layer, int delta);

  btDbvt tree_;
  btNodeStack stack_;
  std::array<int, 32> perLayer_{};
  uint32_t layers_ = 0;
};

}  // namespace engine
