// Ragdolls: a dead monster leaves the body of its kind where it fell, the boss's three times as
// big; bodies 1 and 9 keep animating, the rest fall limp; each lies ten seconds and goes back.
#include "monsters/EnemyRagdollManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "monsters/MonsterTestScene.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"

namespace {

using monstertest::MonsterTestScene;

// Checks what a monster leaves behind when it dies, by killing real monsters in a small battle
// scene. KillOneOfWave picks the kind through the wave number, spawns, deals a fatal hit and steps
// a frame; LyingRagdoll then finds the ragdoll that the death took from its pool, and ShownBodies
// reads which of its bodies are switched on. Each test builds its own scene, so the pools start
// full and no ragdoll is left over from another test. The last test takes a ragdoll straight from
// the pool, with no death.
const glm::vec3 kSpawn{-6.0f, 0.0f, -8.0f};

// The one ragdoll out of its pool, or none.
EnemyRagdollManager* LyingRagdoll(MonsterTestScene& s) {
  // The loop does not stop at the first match, so with several ragdolls lying the last child would
  // win. The tests keep at most one out at a time.
  EnemyRagdollManager* found = nullptr;
  for (auto& child : s.ragdollGroup().children())
    if (child->activeSelf()) found = child->GetComponent<EnemyRagdollManager>();
  return found;
}

// Returns indexes rather than a count, so comparing with a one-element list proves both that the
// right body is on and that the others are off.
std::vector<int> ShownBodies(const EnemyRagdollManager& r) {
  std::vector<int> shown;
  for (int i = 0; i < static_cast<int>(r.ragdoll.size()); ++i)
    if (r.ragdoll[i]->activeSelf()) shown.push_back(i);
  return shown;
}

// Kills a monster of the wave's kind where it stands; returns where that was.
glm::vec3 KillOneOfWave(MonsterTestScene& s, int wave, bool boss = false) {
  // The wave must be set before the spawn, because the monster's set-up chooses its body from it:
  // wave 1 gives body 0, wave 10 gives body 9.
  s.level->waveCurrent = wave;
  EnemyController& m = boss ? s.SpawnBoss(kSpawn) : s.Spawn(kSpawn);
  s.Step();
  // Read after the first frame, which may move the monster off its spawn point, and before the
  // hit, because a boss is removed on death and its reference must not be used afterwards.
  const glm::vec3 at = m.transform().position();
  m.GetDame(999999);
  s.Step();
  return at;
}

struct Fall {
  int kind;
  bool animates;
};
void PrintTo(const Fall& c, std::ostream* os) {
  *os << "body " << c.kind << (c.animates ? " animates" : " falls limp");
}

class RagdollKindTest : public ::testing::TestWithParam<Fall> {};

TEST_P(RagdollKindTest, ShowsTheKindsBodyWhereTheMonsterDied) {
  const Fall c = GetParam();
  MonsterTestScene s;
  // Waves count from 1 and bodies from 0, so body 8 needs wave 9.
  const glm::vec3 at = KillOneOfWave(s, c.kind + 1);

  EnemyRagdollManager* r = LyingRagdoll(s);
  ASSERT_NE(r, nullptr);
  EXPECT_LT(glm::distance(r->transform().position(), at), 1e-4f);
  EXPECT_EQ(r->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(ShownBodies(*r), std::vector<int>{c.kind});
  engine::Animator* animator = r->ragdoll[c.kind]->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->enabled(), c.animates);
  // The second look, a second later, catches an animator that is switched over only after the fall
  // has begun.
  s.Run(1.0);
  EXPECT_EQ(animator->enabled(), c.animates);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RagdollKindTest,
                         ::testing::Values(Fall{0, false}, Fall{1, true}, Fall{2, false},
                                           Fall{8, false}, Fall{9, true}));

TEST(EnemyRagdollManager, BossRagdollIsThreeTimesTheSizeAndTheBossIsRemovedNotPooled) {
  MonsterTestScene s;
  // Taken before the boss appears. The boss is copied from its template, so a boss handed to the
  // pool on death would push the count above this number.
  const int monsters = s.Available("ENEMY");
  KillOneOfWave(s, 10, true);
  EnemyRagdollManager* r = LyingRagdoll(s);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->transform().localScale(), glm::vec3(3.0f));
  EXPECT_EQ(ShownBodies(*r), std::vector<int>{9});
  EXPECT_EQ(s.Available("ENEMY"), monsters) << "the pool keeps its own size";
}

// The aim ray passes layers 2 and 3; a fresh corpse in front of a live monster must not shield
// it, and what the ray hits is the monster's "Enemy" collider, which leads to its controller.
TEST(EnemyRagdollManager, CorpseNeverShieldsTheMonsterBehindIt) {
  constexpr int kAimMask = ~((1 << 2) | (1 << 3));
  MonsterTestScene s;
  const glm::vec3 corpse = KillOneOfWave(s, 1);
  ASSERT_NE(LyingRagdoll(s), nullptr);
  EnemyController& behind = s.Spawn(corpse + glm::vec3(0.0f, 0.0f, 2.0f));
  s.Step();

  // The eye is 3 units before the corpse and 5 before the live monster, both within the ray's 10.
  // A hit nearer than 3 therefore has to be the corpse.
  const glm::vec3 eye = corpse + glm::vec3(0.0f, 1.0f, -3.0f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(eye, {0, 0, 1}, 10.0f, engine::Physics::kAllLayers, hit))
      << "the corpse itself is solid";
  EXPECT_LT(hit.distance, 3.0f) << "the corpse is struck first by a ray that sees every layer";
  ASSERT_TRUE(engine::Physics::Raycast(eye, {0, 0, 1}, 10.0f, kAimMask, hit));
  EXPECT_EQ(hit.collider->gameObject().tag(), "Enemy");
  EXPECT_EQ(hit.collider->GetComponentInParent<EnemyController>(), &behind);
}

TEST(EnemyRagdollManager, LiesTenSecondsThenGoesBackToItsPool) {
  MonsterTestScene s({.monsters = 2, .ragdolls = 2});
  KillOneOfWave(s, 1);
  EnemyRagdollManager* r = LyingRagdoll(s);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(s.Available("ENEMY_RAGDOLL"), 1);

  s.Run(9.9);
  EXPECT_TRUE(r->gameObject().activeSelf());
  // 9.9 + 0.1 reaches the ten seconds, and the extra frame absorbs rounding in the summed frame
  // times.
  s.Run(0.1 + monstertest::kFrame);
  EXPECT_FALSE(r->gameObject().activeSelf());
  EXPECT_EQ(s.Available("ENEMY_RAGDOLL"), 2);
}

TEST(EnemyRagdollManager, ReusedRagdollShowsOnlyTheNewBodyAtTheNewSize) {
  // With a single ragdoll in the pool, the second death has to reuse the one that held the boss's
  // body.
  MonsterTestScene s({.monsters = 1, .ragdolls = 1});
  KillOneOfWave(s, 10, true);
  EnemyRagdollManager* first = LyingRagdoll(s);
  ASSERT_NE(first, nullptr);
  s.Run(10.2);
  ASSERT_EQ(s.Available("ENEMY_RAGDOLL"), 1);
  ASSERT_TRUE(first->ragdoll[9]->activeSelf()) << "a returned ragdoll keeps its body switched on";

  KillOneOfWave(s, 4);
  EXPECT_EQ(LyingRagdoll(s), first);
  EXPECT_EQ(ShownBodies(*first), std::vector<int>{3});
  EXPECT_EQ(first->transform().localScale(), glm::vec3(1.0f)) << "the boss's size is not kept";
  // The timer counts down from kLifeTime, so two frames of slack cover the time already run since
  // the kill.
  EXPECT_GT(first->timeDestroy, EnemyRagdollManager::kLifeTime - 2 * monstertest::kFrame)
      << "the timer starts again";
}

TEST(EnemyRagdollManager, UnknownBodyIsLoggedAndShowsNothing) {
  MonsterTestScene s;
  engine::SceneObject* o = s.pooler->SpawnFormPool("ENEMY_RAGDOLL", kSpawn, {1, 0, 0, 0});
  ASSERT_NE(o, nullptr);
  auto* r = o->GetComponent<EnemyRagdollManager>();
  // The bodies are numbered 0 to 9, so 12 lies past the end of the list and must not be used as an
  // index.
  r->InitRagdoll(12);
  EXPECT_TRUE(ShownBodies(*r).empty());
  EXPECT_EQ(s.CountLog("EnemyRagdoll: no ragdoll body 12"), 1);
}

}  // namespace
