// The object pools: first in, first out, the empty-pool line, and what a return leaves behind.
#include "match/ObjectPooler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchTestScene.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

namespace {

using matchtest::MatchTestScene;

// Records where its object stood when it was switched on.
class PlacementProbe : public engine::Behaviour {
 public:
  // Starts at -1 on every axis, a place no test here uses, so a probe that was never enabled
  // cannot pass for a placed one.
  glm::vec3 enabledAt{-1.0f};
  int enables = 0;

 protected:
  void OnEnable() override {
    enabledAt = transform().position();
    ++enables;
  }
};

// Pools have to be added before the first Step, because that frame builds them. The constructor
// therefore does not step, and each test does so itself once its pools are listed.
class PoolScene : public MatchTestScene {
 public:
  PoolScene() {
    group = &world.CreateObject("group");
    // Moved off the origin so that a pooled object shifted by its group would show up at x 10.
    group->transform().SetPosition({10.0f, 0.0f, 0.0f});
    pooler = &world.CreateObject("pooler").AddComponent<ObjectPooler>();
  }
  void AddPool(const std::string& tag, int size, engine::Prefab prefab = {}) {
    // Without a prefab, each pool gets its own numbered template. Two default pools in one test
    // therefore both contain an item0.
    pooler->listPool.push_back({tag, prefab ? prefab : Numbered("item"), group, size});
  }
  engine::SceneObject* Take(const std::string& tag = "ITEM", glm::vec3 at = glm::vec3(0.0f)) {
    // The quaternion takes w first, so this is the identity: no turn.
    return pooler->SpawnFormPool(tag, at, glm::quat(1, 0, 0, 0));
  }
  // A failed take becomes "none" in the list, so one comparison covers both the order and the
  // point where the pool ran out.
  std::vector<std::string> TakeNames(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) {
      engine::SceneObject* o = Take();
      names.push_back(o ? o->name() : "none");
    }
    return names;
  }

  engine::SceneObject* group = nullptr;
  ObjectPooler* pooler = nullptr;
};

TEST(ObjectPooler, FirstFrameBuildsEveryPoolInactiveUnderItsGroup) {
  PoolScene s;
  s.AddPool("ITEM", 4);
  s.AddPool("OTHER", 2);
  s.Step();
  EXPECT_EQ(ObjectPooler::ins.get(), s.pooler);
  // Four and two objects share one group, so 6 children in all.
  ASSERT_EQ(s.group->children().size(), 6u);
  for (const auto& child : s.group->children()) {
    EXPECT_FALSE(child->activeSelf());
    // Made at the template's own placement; the group does not move them.
    EXPECT_EQ(child->transform().position(), glm::vec3(0.0f)) << child->name();
  }
  EXPECT_EQ(s.pooler->Available("ITEM"), 4);
  EXPECT_EQ(s.pooler->Available("OTHER"), 2);
}

TEST(ObjectPooler, TakesInCreationOrderThenTheLongestReturned) {
  PoolScene s;
  s.AddPool("ITEM", 5);
  s.Step();
  const auto first = s.TakeNames(3);
  EXPECT_EQ(first, (std::vector<std::string>{"item0", "item1", "item2"}));
  // After three takes the queue holds item3 and item4. The returned item1 joins at the back, so it
  // comes out last although it was made earlier.
  s.pooler->EnQueueObject("ITEM", *s.group->FindChild("item1"));
  EXPECT_EQ(s.TakeNames(3), (std::vector<std::string>{"item3", "item4", "item1"}));
}

TEST(ObjectPooler, EmptyPoolLogsTagOverloadAndGivesNothing) {
  PoolScene s;
  s.AddPool("ENEMY", 0);
  s.AddPool("ITEM", 1);
  s.Step();
  EXPECT_EQ(s.Take("ENEMY"), nullptr);
  // By default every failed take logs its own line, so two takes give two lines.
  EXPECT_EQ(s.Take("ENEMY"), nullptr);
  EXPECT_EQ(s.CountLog("ENEMYOverload"), 2);
  ASSERT_NE(s.Take("ITEM"), nullptr);
  EXPECT_EQ(s.Take("ITEM"), nullptr);
  EXPECT_EQ(s.CountLog("ITEMOverload"), 1);
}

// A bullet pool is asked at every shot: dry, it says so once, and again only after it had an
// object back and ran dry anew.
TEST(ObjectPooler, OverloadOncePoolLogsEachTimeItRunsDry) {
  PoolScene s;
  s.AddPool("ITEM", 1);
  // Set before the first Step, while the pool is still only a description.
  s.pooler->listPool.back().overloadOnce = true;
  s.Step();
  engine::SceneObject* item = s.Take();
  ASSERT_NE(item, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Take(), nullptr);
  EXPECT_EQ(s.CountLog("ITEMOverload"), 1);
  // The return re-arms the message. Three failed takes gave one line, and three more after the
  // refill bring the total to 2, not 6.
  s.pooler->EnQueueObject("ITEM", *item);
  EXPECT_EQ(s.Take(), item);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Take(), nullptr);
  EXPECT_EQ(s.CountLog("ITEMOverload"), 2);
}

TEST(ObjectPooler, TakenObjectIsPlacedBeforeItsEnableStepsRun) {
  PoolScene s;
  s.AddPool("ITEM", 1, engine::Prefab("probe", [] {
              auto o = engine::SceneObject::Make("probe");
              o->AddComponent<PlacementProbe>();
              return o;
            }));
  s.Step();
  auto* probe = s.group->FindChild("probe")->GetComponent<PlacementProbe>();
  // Creating the object may already have enabled the probe, so the test counts from here and
  // expects exactly one more.
  const int enablesBefore = probe->enables;
  const glm::quat turned = engine::AngleAxis(90.0f, {0, 1, 0});
  engine::SceneObject* o = s.pooler->SpawnFormPool("ITEM", {3.0f, 1.0f, -2.0f}, turned);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->activeInHierarchy());
  EXPECT_EQ(probe->enables, enablesBefore + 1);
  EXPECT_EQ(probe->enabledAt, glm::vec3(3.0f, 1.0f, -2.0f));
  // For unit quaternions a dot product of 1 means the same rotation, which allows for rounding
  // where an exact comparison would not.
  EXPECT_NEAR(glm::dot(o->transform().rotation(), turned), 1.0f, 1e-5f);
  EXPECT_EQ(o->parent(), s.group) << "taking does not re-parent";
}

TEST(ObjectPooler, ReturnedObjectIsInactiveAtOnceKeepsItsPlaceAndComesBackLater) {
  PoolScene s;
  s.AddPool("ITEM", 2);
  engine::SceneObject& elsewhere = s.world.CreateObject("elsewhere");
  s.Step();
  engine::SceneObject* o = s.Take("ITEM", {1.0f, 2.0f, 3.0f});
  // Moved to another parent while taken, to show that a return neither puts the object back under
  // the group nor changes its position.
  o->SetParent(&elsewhere, true);
  s.pooler->EnQueueObject("ITEM", *o);
  EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(o->parent(), &elsewhere);
  EXPECT_EQ(o->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  // item1 was still waiting in the queue, so it comes before the object that has just been
  // returned.
  EXPECT_EQ(s.TakeNames(2), (std::vector<std::string>{"item1", o->name()}));
}

TEST(ObjectPooler, ObjectReturnedTwiceIsQueuedOnceAndHandedOutOnce) {
  PoolScene s;
  s.AddPool("ITEM", 2);
  s.Step();
  engine::SceneObject* o = s.Take();
  s.pooler->EnQueueObject("ITEM", *o);
  s.pooler->EnQueueObject("ITEM", *o);
  // Two objects were made, so a count of 3 would mean item0 was queued twice and could be handed
  // to two users at once.
  EXPECT_EQ(s.pooler->Available("ITEM"), 2);
  EXPECT_EQ(s.CountLog("item0 is already in the pool ITEM; the second return is ignored"), 1);
  EXPECT_EQ(s.TakeNames(3), (std::vector<std::string>{"item1", "item0", "none"}));
}

TEST(ObjectPooler, DestroyedQueuedObjectIsSkipped) {
  PoolScene s;
  s.AddPool("ITEM", 2);
  s.Step();
  engine::Destroy(*s.group->FindChild("item0"));
  // The extra frame lets the destruction finish. item0 was at the front of the queue, and the next
  // take has to pass over it to reach item1.
  s.Step();
  EXPECT_EQ(s.TakeNames(2), (std::vector<std::string>{"item1", "none"}));
}

TEST(ObjectPooler, SceneErrorsAreLoggedAndGiveNothing) {
  PoolScene s;
  s.AddPool("ITEM", 1);
  s.AddPool("ITEM", 3);
  s.Step();
  EXPECT_EQ(s.CountLog("pool ITEM is configured twice; the first one is kept"), 1);
  // The second entry asked for 3 objects; a count of 1 shows it was neither merged with the first
  // nor put in its place.
  EXPECT_EQ(s.pooler->Available("ITEM"), 1);
  EXPECT_EQ(s.Take("NOPE"), nullptr);
  EXPECT_EQ(s.CountLog("no pool has the tag NOPE"), 1);
  engine::SceneObject* o = s.Take();
  // An unknown tag still switches the object off; it just joins no queue.
  s.pooler->EnQueueObject("NOPE", *o);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
