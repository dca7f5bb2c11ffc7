// The battle scene as it loads: every pool a fight takes from, the arena's walls and walkable
// surface, the spawn points reachable from each other, the fighter where monsters look for it,
// and the largest wave taken from the pool without running it dry.
#include "content/battle/BattleScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "match/LevelManager.h"
#include "match/MatchTestScene.h"
#include "match/ObjectPooler.h"
#include "match/RandomPoint.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "player/PlayerController.h"

namespace {

using engine::SceneObject;

// Loads the battle scene afresh for each test and inspects what was built, ending with a full wave
// that is set running. The trace sink goes in before the services and the scene, so logs written
// during the load are caught and can be counted afterwards. The tests reach the scene through the
// managers' ins pointers, which they assert first where a null would be dereferenced.
class BattleSceneTest : public ::testing::Test {
 protected:
  BattleSceneTest() : world(7) {
    engine::Log::SetEcho(false);
    engine::Trace::SetSink(&sink);
    content::InstallServices(world, content::Platform::Headless);
    world.RegisterScene(content::kBattleSceneIndex,
                        [](engine::Scene& s) { content::BuildBattleScene(s); });
    world.LoadSceneNow(content::kBattleSceneIndex);
    world.Step(matchtest::kFrame);
  }
  ~BattleSceneTest() override {
    // This runs before the members are destroyed, so nothing traced while the world is torn down
    // reaches the sink.
    engine::Trace::SetSink(nullptr);
    engine::Log::SetEcho(true);
  }

  int LogCount(const std::string& fragment) const {
    int n = 0;
    for (const auto& e : sink.events)
      n += e.kind == "log" && e.fields.find(fragment) != std::string::npos;
    return n;
  }

  matchtest::CatchingSink sink;
  engine::Engine world;
};

// A pool's tag and the fewest objects that must be waiting in it; a larger pool passes too.
struct PoolCase {
  const char* tag;
  int atLeast;
};

TEST_F(BattleSceneTest, EveryPoolTagIsFilledAndAtRest) {
  const PoolCase pools[] = {{"ENEMY", 27},
                            {"ENEMY_RAGDOLL", 27},
                            {"TextDame", 1},
                            {"WEAPON_01_Bullet", 30},
                            {"WEAPON_03_Bullet", 30},
                            {"WEAPON_04_Bullet", 30},
                            {"WEAPON_01_Impact", 15},
                            {"WEAPON_03_Impact", 15},
                            {"WEAPON_04_Impact", 15}};
  ASSERT_TRUE(ObjectPooler::ins);
  for (const PoolCase& pool : pools) {
    SCOPED_TRACE(pool.tag);
    EXPECT_GE(ObjectPooler::ins->Available(pool.tag), pool.atLeast);
    // A missing tag makes at() throw, which fails the test instead of passing over an empty list.
    for (const auto& object : ObjectPooler::ins->poolDic.at(pool.tag))
      EXPECT_FALSE(object->activeSelf());
  }
  // Matches any caught log that mentions a pool, including those written while the scene was
  // loading.
  EXPECT_EQ(LogCount("pool"), 0);
}

TEST_F(BattleSceneTest, WallsAreTaggedSolidAndTheSurfaceIsBuilt) {
  int walls = 0;
  // Only root objects are counted, so a wall parented under another object would not add to the
  // sum.
  for (SceneObject* root : world.Roots()) walls += root->CompareTag("Wall");
  EXPECT_GE(walls, 4);
  EXPECT_TRUE(world.GetSystem<engine::NavigationWorld>()->hasSurface());
  // A point inside a wall is not walkable: the nearest walkable point is clear of it.
  engine::NavMeshHit hit;
  // The search starts at z 20.5 and reaches 3 units, so a passing hit has moved more than half a
  // unit out of the wall.
  ASSERT_TRUE(engine::NavMesh::SamplePosition({0.0f, 0.0f, 20.5f}, hit, 3.0f));
  EXPECT_LT(hit.position.z, 20.0f);
}

TEST_F(BattleSceneTest, EveryMonsterPointHasAWalkToEveryFighterPoint) {
  ASSERT_TRUE(RandomPoint::ins);
  // With an empty list the loops below would check nothing and still pass.
  ASSERT_FALSE(RandomPoint::ins->monsterPos.empty());
  ASSERT_FALSE(RandomPoint::ins->playerPos.empty());
  ASSERT_FALSE(RandomPoint::ins->propPos.empty());
  for (const auto& from : RandomPoint::ins->monsterPos)
    for (const auto& to : RandomPoint::ins->playerPos) {
      engine::NavMeshPath path;
      ASSERT_TRUE(engine::NavMesh::CalculatePath(from->transform().position(),
                                                 to->transform().position(), path));
      // A path that stops short of the fighter point is not enough, so the status is checked
      // besides the return value.
      EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete)
          << "from " << from->transform().position().x << "," << from->transform().position().z;
    }
}

TEST_F(BattleSceneTest, TheHumanFighterStandsUnderTheFighterAnchor) {
  ASSERT_TRUE(TargetManager::ins && PlayerController::ins);
  // Compares object identity: the fighter must be a direct child of the anchor, not just somewhere
  // below it.
  EXPECT_EQ(PlayerController::ins->gameObject().parent(), TargetManager::ins->player.get());
  EXPECT_TRUE(PlayerController::ins->gameObject().CompareTag("Player"));
  ASSERT_TRUE(TargetManager::ins->monster);
}

TEST_F(BattleSceneTest, TheLargestWaveComesFromThePoolIntoTheArena) {
  ASSERT_TRUE(LevelManager::ins && UIManager::ins);
  // A value of 9 must give 27 active monsters, exactly the least that the ENEMY pool is required
  // to hold above.
  LevelManager::ins->enemySpawnValue = 9;
  // Called directly, so the wave is there at once, without a shop or countdown to wait for.
  LevelManager::ins->InitMonster();
  std::vector<SceneObject*> monsters;
  // Children that are not active are no part of the wave. The raw pointers are used again after
  // the 120 steps, so these objects must still exist then.
  for (const auto& child : TargetManager::ins->monster->children())
    if (child->activeSelf()) monsters.push_back(child.get());
  EXPECT_EQ(monsters.size(), 27u);
  EXPECT_EQ(UIManager::ins->MonsterCount(), 27);
  EXPECT_EQ(LogCount("Overload"), 0);
  EXPECT_EQ(LogCount("ran dry"), 0);
  // They run the surface at the fighter: two seconds at 2 units a second, round the obstacles.
  const SceneObject& fighter = PlayerController::ins->gameObject();
  std::vector<float> before;
  for (SceneObject* m : monsters)
    before.push_back(glm::distance(m->transform().position(), fighter.transform().position()));
  for (int i = 0; i < 120; ++i) world.Step(matchtest::kFrame);
  // At 2 units a second a straight run would gain about 4 units. Asking for more than 1 leaves
  // room for detours, yet a single monster that stands still fails.
  for (size_t i = 0; i < monsters.size(); ++i)
    EXPECT_LT(glm::distance(monsters[i]->transform().position(), fighter.transform().position()),
              before[i] - 1.0f);
}

}  // namespace
