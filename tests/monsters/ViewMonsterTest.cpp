// A monster's sight volume: the first living fighter in holds the lock, others change nothing,
// only the target leaving frees it, and a monster back from its pool sees again. The weapon's
// outline follows the monster under the cross-hair.
#include "monsters/ViewMonster.h"

#include <gtest/gtest.h>

#include "content/characters/MonsterTemplate.h"
#include "monsters/MonsterTestScene.h"
#include "monsters/OutlineManager.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Outline.h"

namespace {

using monstertest::MonsterTestScene;

// Checks how a monster locks on to a fighter that enters its sight volume and how it lets go, then
// how its outline is switched. SightScene parks two fighters out of sight and pins one monster;
// Walk moves a fighter in or out and runs a few frames so that physics can report the change. The
// result is read from the monster's isAttack and currentTarget, and the logged test_In and
// test_Out lines show how often a lock was taken or freed.
const glm::vec3 kMonsterAt{-6.0f, 0.0f, -8.0f};
// The parking spots are over 20 units from the monster and apart from each other, so neither
// fighter starts in sight.
const glm::vec3 kFar{8.0f, 0.0f, 8.0f};
const glm::vec3 kFarther{10.0f, 0.0f, 10.0f};

class SightScene : public MonsterTestScene {
 public:
  explicit SightScene(monstertest::PoolSizes sizes = {}) : MonsterTestScene(sizes) {
    content::SetMonsterLayerCollisions();
    a = &Fighter("a", kFar);
    b = &Fighter("b", kFarther);
    monster = &Spawn(kMonsterAt);
    // Held in place: only the fighters move.
    monster->agent->SetEnabled(false);
    Step();
  }
  Player& Fighter(const char* name, glm::vec3 at) {
    Player& f = AddFighter(name, at);
    auto& body = f.gameObject().AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the fighter stays exactly where Walk puts it.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = f.gameObject().AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(1.8f);
    // Half the height of 1.8, so the capsule's foot rests at the fighter's position.
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    return f;
  }
  void Walk(Player& f, bool in) {
    f.transform().SetPosition(in ? kMonsterAt + glm::vec3(1.5f, 0.0f, 0.0f)
                                 : (&f == a ? kFar : kFarther));
    Step(3);
  }
  bool Locked() const { return monster->isAttack; }
  engine::SceneObject* Target() const { return monster->currentTarget.get(); }

  Player* a = nullptr;
  Player* b = nullptr;
  EnemyController* monster = nullptr;
};

TEST(ViewMonster, FirstFighterInHoldsTheLockAndASecondChangesNothing) {
  SightScene s;
  s.Walk(*s.a, true);
  EXPECT_TRUE(s.Locked());
  EXPECT_EQ(s.Target(), &s.a->gameObject());
  EXPECT_EQ(s.CountLog("test_In"), 1);
  // Both fighters now stand on the same spot, so only the order of entry can explain which one is
  // the target.
  s.Walk(*s.b, true);
  EXPECT_EQ(s.Target(), &s.a->gameObject());
  EXPECT_EQ(s.CountLog("test_In"), 1);
  s.Walk(*s.b, false);
  EXPECT_TRUE(s.Locked()) << "a fighter that was not the target left";
  EXPECT_EQ(s.CountLog("test_Out"), 0);
}

TEST(ViewMonster, TargetLeavingFreesTheLockAndTheNextOneInIsTaken) {
  SightScene s;
  s.Walk(*s.a, true);
  s.Walk(*s.b, true);
  s.Walk(*s.a, false);
  EXPECT_FALSE(s.Locked());
  EXPECT_EQ(s.CountLog("test_Out"), 1);
  // Still free with b inside: nothing enters until someone walks in again.
  s.Step(10);
  EXPECT_FALSE(s.Locked());
  s.Walk(*s.a, true);
  EXPECT_TRUE(s.Locked());
  EXPECT_EQ(s.Target(), &s.a->gameObject());
}

TEST(ViewMonster, DeadFighterWalkingInIsIgnored) {
  SightScene s;
  // Set before the walk, because entering the volume is the moment under test.
  s.a->isDeath = true;
  s.Walk(*s.a, true);
  EXPECT_FALSE(s.Locked());
  EXPECT_EQ(s.CountLog("test_In"), 0);
}

TEST(ViewMonster, MonsterBackFromItsPoolIsFreeToSeeAgain) {
  SightScene s({.monsters = 1, .ragdolls = 1});
  s.Walk(*s.a, true);
  ASSERT_TRUE(s.Locked());
  s.monster->GetDame(999);
  s.Step(2);
  ASSERT_FALSE(s.monster->gameObject().activeSelf());
  // The target leaves while the monster is switched off, so the lock has to be cleared without the
  // monster seeing it go. It also keeps a from being seen before b in the next life.
  s.Walk(*s.a, false);
  EnemyController& again = s.Spawn(kMonsterAt);
  ASSERT_EQ(&again, s.monster);
  // Pinned again for its second life, so that once more only the fighters move.
  again.agent->SetEnabled(false);
  s.Step();
  // Using the other fighter exposes a target left over from the first life.
  s.Walk(*s.b, true);
  EXPECT_TRUE(again.isAttack);
  EXPECT_EQ(again.currentTarget.get(), &s.b->gameObject());
}

TEST(OutlineManager, SwitchesTheOutlineAndAPooledMonsterLosesIt) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kMonsterAt);
  auto* outline = m.GetComponent<engine::Outline>();
  auto* manager = m.GetComponent<OutlineManager>();
  ASSERT_NE(outline, nullptr);
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(outline->enabled());
  manager->Active();
  EXPECT_TRUE(outline->enabled());
  manager->Deactive();
  EXPECT_FALSE(outline->enabled());
  // Switched on again before the kill; otherwise the outline would already be off and the last
  // check would prove nothing.
  manager->Active();
  m.GetDame(999);
  s.Step(2);
  EXPECT_FALSE(outline->enabled());
}

}  // namespace
