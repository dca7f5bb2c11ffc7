// A box refitted through BroadphaseRefit leaves Bullet's broadphase as Bullet's own refit does:
// two broadphases fed the same walk of a crowd, one through each, hold the same trees, the same
// stage lists and the same pairs in the same order after every step.
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BroadphaseRefit.h"

namespace physics_test {
namespace {

// Turns away pairs of two odd groups, as the physics world's layer rules turn away a crowd's
// sight volumes meeting each other: offered pairs the cache does not take count all the same.
struct OddPairsApart : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return !(a->m_collisionFilterGroup & b->m_collisionFilterGroup & 1);
  }
};

struct Broadphase {
  Broadphase() : dispatcher(&configuration) {
    tree.setVelocityPrediction(1.0f);
    tree.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  }
  ~Broadphase() {
    for (btBroadphaseProxy* p : proxies) tree.destroyProxy(p, &dispatcher);
  }
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase tree;
  OddPairsApart filter;
  std::vector<btBroadphaseProxy*> proxies;
};

// The proxy's place in the creation order, which both broadphases share.
int Index(const Broadphase& b, const void* proxy) {
  for (size_t i = 0; i < b.proxies.size(); ++i)
    if (b.proxies[i] == proxy) return int(i);
  return -1;
}

void ExpectSameBox(const btDbvtVolume& a, const btDbvtVolume& b) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.Mins()[i], b.Mins()[i]);
    EXPECT_EQ(a.Maxs()[i], b.Maxs()[i]);
  }
}

void ExpectSameTree(const Broadphase& a, const btDbvtNode* na, const Broadphase& b,
                    const btDbvtNode* nb) {
  ASSERT_EQ(na == nullptr, nb == nullptr);
  if (!na) return;
  ExpectSameBox(na->volume, nb->volume);
  ASSERT_EQ(na->isleaf(), nb->isleaf());
  if (na->isleaf()) {
    EXPECT_EQ(Index(a, na->data), Index(b, nb->data));
    return;
  }
  ExpectSameTree(a, na->childs[0], b, nb->childs[0]);
  ExpectSameTree(a, na->childs[1], b, nb->childs[1]);
}

void ExpectSame(const Broadphase& a, const Broadphase& b) {
  for (int set = 0; set < 2; ++set)
    ExpectSameTree(a, a.tree.m_sets[set].m_root, b, b.tree.m_sets[set].m_root);
  for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
    const btDbvtProxy* pa = a.tree.m_stageRoots[stage];
    const btDbvtProxy* pb = b.tree.m_stageRoots[stage];
    for (; pa && pb; pa = pa->links[1], pb = pb->links[1]) EXPECT_EQ(Index(a, pa), Index(b, pb));
    EXPECT_EQ(pa == nullptr, pb == nullptr) << "stage " << stage;
  }
  EXPECT_EQ(a.tree.m_updates_call, b.tree.m_updates_call);
  EXPECT_EQ(a.tree.m_updates_done, b.tree.m_updates_done);
  EXPECT_EQ(a.tree.m_newpairs, b.tree.m_newpairs);
  EXPECT_EQ(a.tree.m_needcleanup, b.tree.m_needcleanup);
  for (size_t i = 0; i < a.proxies.size(); ++i) {
    EXPECT_EQ(a.proxies[i]->m_aabbMin, b.proxies[i]->m_aabbMin);
    EXPECT_EQ(a.proxies[i]->m_aabbMax, b.proxies[i]->m_aabbMax);
  }
  const btBroadphasePairArray& pairsA = a.tree.m_paircache->getOverlappingPairArray();
  const btBroadphasePairArray& pairsB = b.tree.m_paircache->getOverlappingPairArray();
  ASSERT_EQ(pairsA.size(), pairsB.size());
  for (int i = 0; i < pairsA.size(); ++i) {
    EXPECT_EQ(Index(a, pairsA[i].m_pProxy0), Index(b, pairsB[i].m_pProxy0));
    EXPECT_EQ(Index(a, pairsA[i].m_pProxy1), Index(b, pairsB[i].m_pProxy1));
  }
}

TEST(BroadphaseRefit, AWalkingCrowdLeavesTheBroadphaseAsBulletsOwnRefitDoes) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-15.0f, 15.0f);
  std::uniform_real_distribution<float> heading(-0.05f, 0.05f);
  std::uniform_real_distribution<float> chance(0.0f, 1.0f);
  constexpr int kWalkers = 60, kStill = 8, kSteps = 300;
  const btVector3 half(0.4f, 0.9f, 0.4f);
  Broadphase bullet, ours;
  std::vector<btVector3> at, way;
  for (int i = 0; i < kWalkers + kStill; ++i) {
    at.emplace_back(place(random), 0.9f, place(random));
    way.emplace_back(heading(random), 0.0f, heading(random));
    for (Broadphase* b : {&bullet, &ours})
      b->proxies.push_back(b->tree.createProxy(at[i] - half, at[i] + half, BOX_SHAPE_PROXYTYPE,
                                               nullptr, 1 + i % 3, -1, &b->dispatcher));
  }
  engine::BroadphaseRefit refit;
  int inLeaf = 0, refitted = 0;
  for (int s = 0; s < kSteps; ++s) {
    for (int i = 0; i < kWalkers; ++i) {
      const float roll = chance(random);
      if (roll < 0.1f) continue;  // standing this step
      if (roll > 0.97f) way[i] = btVector3(heading(random), 0.0f, heading(random));
      // Now and then one is put somewhere else altogether.
      at[i] = roll > 0.995f ? btVector3(place(random), 0.9f, place(random)) : at[i] + way[i];
      bullet.tree.setAabb(bullet.proxies[i], at[i] - half, at[i] + half, &bullet.dispatcher);
      const bool held =
          refit.Refit(ours.tree, *ours.proxies[i], at[i] - half, at[i] + half, &ours.dispatcher);
      (held ? inLeaf : refitted)++;
    }
    for (Broadphase* b : {&bullet, &ours}) b->tree.calculateOverlappingPairs(&b->dispatcher);
    ExpectSame(bullet, ours);
    if (HasFailure()) FAIL() << "after step " << s;
  }
  EXPECT_GT(inLeaf, refitted * 3) << "most boxes stay inside their leaves";
  EXPECT_GT(refitted, 100) << "and some leave them";
  EXPECT_GT(bullet.tree.m_paircache->getNumOverlappingPairs(), 0);
}

}  // namespace
}  // namespace physics_test
