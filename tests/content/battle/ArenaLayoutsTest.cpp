// Each map's arena as the battle builds it: its obstacles where its layout puts them, in its
// colours, clear of every spawn point and with a walk from every monster point to every fighter
// point; and the battle is built on the stored choice only when that map may be played.
#include "content/battle/ArenaLayouts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LoadedBattle.h"
#include "content/battle/BattleArena.h"
#include "content/home/MapShopPanel.h"
#include "frontend/MapShop.h"
#include "match/RandomPoint.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

// Builds the battle once per map and holds the result against that map's layout, then lets stored
// preferences pick the map instead. LoadMap registers the battle scene again with a fixed map
// before loading it, while the choice test loads the builder registered by the base fixture, which
// gets no map and so depends on PlayerPrefs. CountLogs searches the trace events caught by the
// base fixture's sink.
class ArenaLayoutsTest : public battletest::LoadedBattle {
 protected:
  void LoadMap(int map) {
    content::BattleSceneOptions options;
    options.map = map;
    // The lambda copies the options because the world keeps the builder after this function's
    // local is gone.
    world.RegisterScene(content::kBattleSceneIndex,
                        [options](engine::Scene& s) { content::BuildBattleScene(s, options); });
    Load();
  }
  int CountLogs(const std::string& fragment) const {
    int n = 0;
    // The comparison adds 0 or 1, so an event counts once however often the fragment occurs in it.
    for (const auto& e : sink.events)
      n += e.kind == "log" && e.fields.find(fragment) != std::string::npos;
    return n;
  }
};

TEST_F(ArenaLayoutsTest, EveryMapStandsItsObstaclesInItsColoursClearOfTheSpawnPoints) {
  for (int map = 0; map < content::kMapCount; ++map) {
    SCOPED_TRACE("map " + std::to_string(map));
    LoadMap(map);
    const content::ArenaLayout& layout = content::ArenaLayoutFor(map);
    ASSERT_FALSE(layout.obstacles.empty());
    EXPECT_EQ(world.Find("Floor")->GetComponent<engine::MeshRenderer>()->material.color,
              layout.floor);
    // Names count from 0, so with four obstacles this looks for Obstacle4: a block too many would
    // be found here.
    EXPECT_EQ(world.Find("Obstacle" + std::to_string(layout.obstacles.size())), nullptr);
    for (size_t i = 0; i < layout.obstacles.size(); ++i) {
      const engine::SceneObject* block = world.Find("Obstacle" + std::to_string(i));
      ASSERT_NE(block, nullptr);
      const glm::vec3 at = block->transform().position();
      EXPECT_NEAR(at.x, layout.obstacles[i].x, 1e-4f);
      EXPECT_NEAR(at.z, layout.obstacles[i].z, 1e-4f);
      EXPECT_EQ(block->GetComponent<engine::MeshRenderer>()->material.color, layout.obstacle);
    }
    for (const auto* points :
         {&RandomPoint::ins->monsterPos, &RandomPoint::ins->playerPos, &RandomPoint::ins->propPos})
      for (const auto& point : *points)
        for (const glm::vec3& block : layout.obstacles) {
          // Being clear on one axis is enough, since a block is square to the axes; height plays
          // no part.
          const glm::vec3 p = point->transform().position();
          // A monster's width beyond the block's edge.
          EXPECT_TRUE(std::abs(p.x - block.x) > content::kObstacleSize * 0.5f + 0.5f ||
                      std::abs(p.z - block.z) > content::kObstacleSize * 0.5f + 0.5f)
              << "a spawn point at " << p.x << "," << p.z << " is inside a block";
        }
    for (const auto& from : RandomPoint::ins->monsterPos)
      for (const auto& to : RandomPoint::ins->playerPos) {
        engine::NavMeshPath path;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(from->transform().position(),
                                                   to->transform().position(), path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
      }
  }
}

struct ChoiceCase {
  const char* what;
  int stored;
  bool bought;
  int builtOn;
};

TEST_F(ArenaLayoutsTest, BattleIsBuiltOnTheStoredChoiceOnlyWhenItMayBePlayed) {
  // Map 9 is marked as bought, so an unlock flag alone must not make a map playable.
  const ChoiceCase cases[] = {
      {"a free map", 2, false, 2},
      {"a locked map not bought", 3, false, 0},
      {"a locked map bought", 3, true, 3},
      {"no such map", 9, true, 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    engine::PlayerPrefs::SetInt(MapShop::CHOSENMAP, c.stored);
    // Written for every case, because two cases share map 3 and would otherwise see each other's
    // purchase.
    engine::PlayerPrefs::SetInt(MapShop::UnlockKey(c.stored), c.bought ? 1 : 0);
    sink.events.clear();
    Load();
    // The trailing "with" ends the number, so map 1 could not match a log about map 12.
    EXPECT_EQ(CountLogs("battle on map " + std::to_string(c.builtOn) + " with"), 1);
  }
}

}  // namespace
