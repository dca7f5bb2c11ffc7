// The trigger volumes' own walk of their tree: every volume whose box meets the query, once
// each, and no other, while volumes move, leave and come back, packed together or spread out.
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/TriggerVolumes.h"

namespace physics_test {
namespace {

using engine::ColliderProxy;

// Drives a TriggerVolumes tree through random adds, removals and moves, and after each round
// checks one box query against a plain scan over the volumes. A Volume owns the shape and
// collision object behind its proxy, and Found gathers the proxies that Overlapping hands to its
// callback. The flags in the test mirror which volumes are in the tree, so they must change
// together with Add and Remove.
struct Volume {
  explicit Volume(float radius) {
    proxy.shape = std::make_unique<btSphereShape>(radius);
    proxy.object = std::make_unique<btCollisionObject>();
    proxy.object->setCollisionShape(proxy.shape.get());
  }
  ColliderProxy proxy;
};

std::vector<const ColliderProxy*> Found(engine::TriggerVolumes& tree, const btVector3& min,
                                        const btVector3& max) {
  std::vector<const ColliderProxy*> found;
  tree.Overlapping(min, max, [&](ColliderProxy& p) { found.push_back(&p); });
  return found;
}

TEST(TriggerTree, FindsEveryVolumeWhoseBoxMeetsTheQueryOnceEach) {
  for (const float spread : {0.01f, 3.0f, 40.0f}) {  // packed on a point, a crowd, an arena
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-spread, spread), size(0.1f, 3.0f);
    std::uniform_real_distribution<float> chance(0.0f, 1.0f);
    engine::TriggerVolumes tree;
    // Held by pointer so that a proxy keeps its address while the vector grows, as the results are
    // compared by address.
    std::vector<std::unique_ptr<Volume>> volumes;
    std::vector<bool> in;
    for (int i = 0; i < 150; ++i) {
      volumes.push_back(std::make_unique<Volume>(size(random)));
      volumes.back()->proxy.object->getWorldTransform().setOrigin(
          {place(random), place(random), place(random)});
      tree.Add(volumes.back()->proxy);
      in.push_back(true);
    }
    int met = 0;
    for (int round = 0; round < 60; ++round) {
      for (size_t i = 0; i < volumes.size(); ++i) {
        ColliderProxy& p = volumes[i]->proxy;
        // One roll decides by membership: at 0.3 a volume in the tree moves and one outside is
        // added, while below 0.05 a member leaves. Roughly ten in eleven stay in over time.
        const float roll = chance(random);
        if (in[i] && roll < 0.05f) {
          tree.Remove(p);
          in[i] = false;
        } else if (!in[i] && roll < 0.5f) {
          tree.Add(p);
          in[i] = true;
        } else if (in[i] && roll < 0.6f) {
          p.object->getWorldTransform().setOrigin({place(random), place(random), place(random)});
          // The tree has to be told after the transform changes, because the scan below reads the
          // proxy's boxMin and boxMax, which this test does not set itself.
          tree.Moved(p);
        }
      }
      const btVector3 at(place(random), place(random), place(random));
      const btVector3 half(size(random), size(random), size(random));
      std::vector<const ColliderProxy*> expected;
      for (size_t i = 0; i < volumes.size(); ++i) {
        const ColliderProxy& p = volumes[i]->proxy;
        if (in[i] && TestAabbAgainstAabb2(p.boxMin, p.boxMax, at - half, at + half))
          expected.push_back(&p);
      }
      std::vector<const ColliderProxy*> found = Found(tree, at - half, at + half);
      // Visiting order does not matter, so both lists are sorted. A volume reported twice still
      // fails, as the lengths would differ.
      std::sort(found.begin(), found.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(found, expected) << "spread " << spread << " round " << round;
      met += int(found.size());
    }
    EXPECT_GT(met, 0) << "spread " << spread;
    // The volumes are destroyed before the tree, being declared after it, so the remaining ones
    // are taken out first.
    for (size_t i = 0; i < volumes.size(); ++i)
      if (in[i]) tree.Remove(volumes[i]->proxy);
  }
}

}  // namespace
}  // namespace physics_test
