#include "ai/AIPlayerManager.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ai/AIName.h"
#include "ai/AITestScene.h"
#include "ai/RangdollPlayerSkin.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/UnderFloor.h"
#include "records/Leaderboard.h"
#include "records/LeaderboardLine.h"

namespace {

using aitest::AITestScene;

struct Moves {
  bool run, shoot, runShoot;
  bool operator==(const Moves&) const = default;
};

// The three flags are compared as one value, so a test also fails when a flag it does not care
// about is left on.
Moves Read(const AIPlayerManager& ai) {
  return {ai.animator->GetBool("Run_FWD"), ai.animator->GetBool("Shoot"),
          ai.animator->GetBool("RunShoot")};
}

// Across the floor: the walkable surface lies a little above the floor's top.
float Flat(glm::vec3 v) {
  return glm::length(glm::vec2(v.x, v.z));
}

// ---- the distance table ----

struct DistanceCase {
  float distance;
  Moves moves;
  bool agentStopped;
};

class AIDistanceTable : public ::testing::TestWithParam<DistanceCase> {};

// Each case puts a target at an exact distance and reads the moves one frame after the pick. The
// pick and the reaction get a frame each, so the steps cannot be merged.
TEST_P(AIDistanceTable, DistanceToTheTargetPicksRunStandOrBackAway) {
  const DistanceCase c = GetParam();
  AITestScene s;
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step();  // placed on the surface
  // Read after the first step, because settling on the surface can change the height and with it
  // the distance to the target.
  const glm::vec3 at = ai.transform().position();
  engine::SceneObject& target = s.AddStandIn(at + glm::vec3(c.distance, 0.0f, 0.0f));
  // Compared exactly, since the cases at 10 and 5 sit right on a limit and a rounding error could
  // tip them into the neighbouring band.
  ASSERT_EQ(glm::distance(at, target.transform().position()), c.distance);
  s.Step();  // picks it
  ASSERT_EQ(ai.currentTarget.get(), &target);
  s.Step();
  EXPECT_EQ(Read(ai), c.moves);
  EXPECT_EQ(ai.agent->isStopped, c.agentStopped);
  // A standing fighter is not heading anywhere, so its destination is checked only when it runs.
  if (c.agentStopped) return;
  // Backing away aims at the target's position mirrored through the origin, which is its negative;
  // closing in aims at the target itself.
  const glm::vec3 heading =
      c.moves.runShoot ? -target.transform().position() : target.transform().position();
  EXPECT_LT(Flat(ai.agent->destination() - heading), 0.05f);
}

// Both limits belong to the standing band: 10 and 5 stand and shoot, while 10.5 runs closer and
// 4.5 backs away. Backing away sets all three flags, because the fighter shoots as it runs.
INSTANTIATE_TEST_SUITE_P(Cases, AIDistanceTable,
                         ::testing::Values(DistanceCase{10.5f, {true, false, false}, false},
                                           DistanceCase{10.0f, {false, true, false}, true},
                                           DistanceCase{7.0f, {false, true, false}, true},
                                           DistanceCase{5.0f, {false, true, false}, true},
                                           DistanceCase{4.5f, {true, true, true}, false}));

// Its moves are set again only when something may have changed them: one changed from
// outside, or the animator reset, is set back in the next frame.
TEST(AIPlayerManager, MovesChangedFromOutsideAreSetBackTheNextFrame) {
  AITestScene s;
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step();
  s.AddStandIn(ai.transform().position() + glm::vec3(7.0f, 0.0f, 0.0f));
  s.Step();
  s.Step();
  const Moves standAndShoot{false, true, false};
  ASSERT_EQ(Read(ai), standAndShoot);
  // Only this one flag is disturbed, while distance and target stay the same, so the repair cannot
  // come from a new decision about the target.
  ai.animator->SetBool("Shoot", false);
  s.Step();
  EXPECT_EQ(Read(ai), standAndShoot);
  // Rebind puts the animator's parameters back to their defaults, which clears Shoot without a
  // call to SetBool.
  ai.animator->Rebind();
  s.Step();
  EXPECT_EQ(Read(ai), standAndShoot);
}

TEST(AIPlayerManager, BacksAwayTowardThePointMirroredThroughTheOrigin) {
  EXPECT_EQ(AIPlayerManager::BackAwayPoint({4.0f, 0.0f, 2.0f}), glm::vec3(-4.0f, 0.0f, -2.0f));
  AITestScene s;
  engine::SceneObject& target = s.AddStandIn({4.0f, 0.0f, 2.0f});
  // Three units from the target, well inside the five-unit limit, so it backs away.
  AIPlayerManager& ai = s.AddTeammate({7.0f, 0.0f, 2.0f});
  s.Step(3);
  ASSERT_EQ(ai.currentTarget.get(), &target);
  EXPECT_EQ(Read(ai), (Moves{true, true, true}));
  EXPECT_LT(Flat(ai.agent->destination() - glm::vec3(-4.0f, 0.0f, -2.0f)), 0.05f);
  const float before = glm::distance(ai.transform().position(), target.transform().position());
  s.Run(0.5);
  EXPECT_GT(glm::distance(ai.transform().position(), target.transform().position()), before);
}

// The path is asked for again only once the monster has moved a little: where the fighter runs
// to trails it by no more than that, and the fighter still closes in.
TEST(AIPlayerManager, RunsToAMovingMonsterWithThePathsEndCloseBehindIt) {
  AITestScene s;
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, -6.0f});
  s.Step();
  engine::SceneObject& target = s.AddStandIn({6.0f, 0.0f, 6.0f});
  s.Step(2);
  ASSERT_EQ(ai.currentTarget.get(), &target);
  const float start = glm::distance(ai.transform().position(), target.transform().position());
  // Sixty steps of 0.04 carry the monster 2.4 units, from z = 6 to z = 3.6. The gap is checked in
  // each frame, so a path that goes stale only for a moment is caught too.
  for (int frame = 0; frame < 60; ++frame) {
    target.transform().Translate({0.0f, 0.0f, -0.04f});  // 2.4 m/s, a monster's walk
    s.Step();
    ASSERT_TRUE(ai.agent->hasDestination());
    // The extra 0.05 is tolerance on top of the distance the monster may move before a new path is
    // asked for.
    EXPECT_LE(Flat(ai.agent->destination() - target.transform().position()),
              AIPlayerManager::kRetargetDistance + 0.05f)
        << "frame " << frame;
  }
  EXPECT_EQ(Read(ai), (Moves{true, false, false}));
  EXPECT_LT(glm::distance(ai.transform().position(), target.transform().position()), start - 1.0f);
}

TEST(AIPlayerManager, TurnsTowardItsTargetAtEightTimesTheFrameTime) {
  AITestScene s;
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step();
  const glm::vec3 at = ai.transform().position();
  s.AddStandIn(at + glm::vec3(7.0f, 0.0f, 0.0f));  // due east; the fighter faces north (+Z)
  s.Step();
  const glm::quat start = ai.transform().rotation();
  s.Step();
  const glm::quat wanted = engine::LookRotation({1.0f, 0.0f, 0.0f});
  // One frame covers a fixed share of the angle still left. At 60 frames a second that is 8 / 60,
  // about 0.13, so the first frame turns about 12 of the 90 degrees. The steps shrink as the angle
  // does, and after a second far less than a degree remains.
  const glm::quat expected = glm::slerp(start, wanted, 8.0f * matchtest::kFrame);
  // The dot product of two unit quaternions is 1 when they are the same rotation.
  EXPECT_NEAR(glm::dot(ai.transform().rotation(), expected), 1.0f, 1e-4f);
  s.Run(1.0);
  const glm::vec3 facing = ai.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_GT(facing.x, 0.999f);
}

TEST(AIPlayerManager, AmongRestingMonstersItStandsStillAndKeepsPicking) {
  AITestScene s;
  s.AddStandIn({0.0f, 0.0f, 8.0f}, false);
  s.AddStandIn({3.0f, 0.0f, 8.0f}, false);
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step(30);
  // An inactive monster can still be picked. It gives the fighter a target but no reason to run or
  // shoot, so a set target alone does not mean a fight.
  EXPECT_TRUE(ai.currentTarget);
  EXPECT_EQ(Read(ai), (Moves{false, false, false}));
  EXPECT_TRUE(ai.agent->isStopped);

  EnemyController& monster = s.Spawn({6.0f, 0.0f, -8.0f});
  s.Run(1.0);
  EXPECT_EQ(ai.currentTarget.get(), &monster.gameObject()) << "the only active one, in time";
  EXPECT_TRUE(ai.animator->GetBool("Shoot") || ai.animator->GetBool("Run_FWD"));
}

TEST(AIPlayerManager, NoMonsterAtAllLeavesItStandingAndRetrying) {
  AITestScene s;
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step(10);
  EXPECT_FALSE(ai.currentTarget);
  EXPECT_EQ(Read(ai), (Moves{false, false, false}));
  engine::SceneObject& target = s.AddStandIn({-6.0f, 0.0f, -6.0f});
  s.Step();
  EXPECT_EQ(ai.currentTarget.get(), &target);
}

// ---- creation ----

TEST(AIPlayerManager, StartsAtOneHundredHealthWhateverTheTemplateMaximum) {
  AITestScene s;
  // The edit runs before the tree wakes, so the fighter sees the maximum of 300 from its start and
  // must still begin at 100.
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f}, [](engine::SceneObject& o) {
    o.GetComponent<AIPlayerManager>()->healthPlayerMax = 300;
  });
  s.Step();
  EXPECT_EQ(ai.healthPlayer, 100);
  EXPECT_TRUE(ai.isAI);
  EXPECT_TRUE(ai.isAttack);
  EXPECT_TRUE(ai.agent->enabled());
}

TEST(AIPlayerManager, JoinsTheBoardUnderItsShownNameWithIdsCountingFromOne) {
  AITestScene s;
  AIPlayerManager* team[3];
  for (int i = 0; i < 3; ++i) team[i] = &s.AddTeammate({-6.0f + 3.0f * i, 0.0f, 6.0f});
  s.Step();
  // The human fighter holds row 0 and the three teammates follow in the order they were added, so
  // teammate i is at row i + 1 with that same number as its id.
  ASSERT_EQ(Leaderboard::ins->leaderBoardPlayerInfos.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(team[i]->idAI, i + 1);
    const LeaderboardLine& row = *Leaderboard::ins->leaderBoardPlayerInfos[i + 1];
    EXPECT_EQ(row.id, i + 1);
    EXPECT_EQ(row.namePlayerVal,
              team[i]->gameObject().GetComponentInChildren<AIName>()->currentName);
  }
}

TEST(AIPlayerManager, WearsTheLookItDrewOnItsFirstFrame) {
  AITestScene s;
  std::set<int> drawn;
  for (int i = 0; i < 12; ++i) {
    AIPlayerManager& ai = s.AddTeammate({-8.0f + 1.2f * i, 0.0f, 6.0f});
    s.Step();
    ASSERT_LT(ai.randomSkin, ai.skin->heahMeshs.size());
    // Head and body are both looked up with the one drawn number, so they belong to the same look.
    EXPECT_EQ(ai.skin->aIheadMesh->mesh, ai.skin->heahMeshs[ai.randomSkin]);
    EXPECT_EQ(ai.skin->aIBodyMesh->mesh, ai.skin->bodyMeshs[ai.randomSkin]);
    drawn.insert(ai.randomSkin);
  }
  // If eight looks are drawn evenly, twelve fighters show three or fewer in less than one run in
  // 2000.
  EXPECT_GT(drawn.size(), 3u) << "looks are drawn, not fixed";
}

// ---- death ----

int Ragdolls(const AITestScene& s) {
  int n = 0;
  // Each comparison adds 0 or 1. Only root objects are counted, so a ragdoll parented under
  // something else would be missed.
  for (engine::SceneObject* root : s.world.Roots()) n += root->name() == "AIRagdoll";
  return n;
}

TEST(AIPlayerManager, DiesInTheNextFrameIntoARagdollInItsLookAndLowersTheCounterOnce) {
  AITestScene s;
  s.ui->Set_PlayerCount(1);  // as LevelManager counts it in
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step(5);
  // The Ref turns false when the object is destroyed. The look and the position are copied here
  // for the same reason: ai must not be read after the death frame.
  const engine::Ref<engine::SceneObject> fighter = &ai.gameObject();
  const std::uint8_t look = ai.randomSkin;
  const glm::vec3 fellAt = ai.transform().position();
  ai.GetDame(100);
  EXPECT_EQ(ai.healthPlayer, 0);
  // GetDame only lowers the health; the fighter's own update sees the zero and starts the death.
  EXPECT_FALSE(ai.isDeath) << "noticed by its own frame";
  s.Step();
  EXPECT_FALSE(fighter) << "gone at the end of that frame";
  EXPECT_EQ(s.ui->playerCount, 0);
  ASSERT_EQ(Ragdolls(s), 1);
  engine::SceneObject* body = s.world.Find("AIRagdoll");
  ASSERT_NE(body, nullptr);
  EXPECT_LT(glm::distance(body->transform().position(), fellAt), 1e-4f);
  EXPECT_NE(body->parent(), s.targets->player.get());
  auto* skin = body->GetComponent<RangdollPlayerSkin>();
  EXPECT_EQ(skin->aIheadMesh->mesh, skin->heahMeshs[look]);
  EXPECT_EQ(skin->aIBodyMesh->mesh, skin->bodyMeshs[look]);
  // A second of further frames would reveal a death that runs again and lowers the counter twice.
  s.Step(60);
  EXPECT_EQ(s.ui->playerCount, 0) << "once only";
  // The two rows are the human fighter's and the fallen teammate's.
  EXPECT_EQ(Leaderboard::ins->leaderBoardPlayerInfos.size(), 2u) << "its row stays";
}

TEST(AIPlayerManager, FallOntoTheUnderFloorKillsItAndCountsOnce) {
  AITestScene s;
  // The counter starts at one, so a single death brings it to exactly zero.
  s.ui->Set_PlayerCount(1);
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step(2);
  const engine::Ref<engine::SceneObject> fighter = &ai.gameObject();
  // The catcher where the fighter stands: its next physics step is the fall.
  engine::SceneObject& catcher = s.world.CreateObject("UnderFloor");
  catcher.transform().SetPosition(ai.transform().position());
  catcher.AddComponent<engine::BoxCollider>().SetSize({2.0f, 0.5f, 2.0f});
  catcher.AddComponent<UnderFloor>();
  s.Run(0.5);
  EXPECT_FALSE(fighter);
  EXPECT_EQ(s.ui->playerCount, 0);
  EXPECT_EQ(Ragdolls(s), 1);
}

TEST(AIPlayerManager, MonsterStrikesKillIt) {
  AITestScene s;
  // Held in place: free, it would back away faster than a monster runs.
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f}, [](engine::SceneObject& o) {
    o.GetComponent<engine::NavMeshAgent>()->speed = 0.0f;
  });
  const engine::Ref<engine::SceneObject> fighter = &ai.gameObject();
  // Set before the first frame is stepped, and still 10 when the monster arrives 2.5 units away.
  ai.healthPlayer = 10;  // one strike
  s.Spawn({-6.0f, 0.0f, 8.5f});
  s.Run(5.0);
  EXPECT_FALSE(fighter);
  EXPECT_EQ(Ragdolls(s), 1);
}

}  // namespace
