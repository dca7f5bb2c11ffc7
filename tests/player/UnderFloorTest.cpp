// The catcher under the arena: a fighter that falls dies and is counted once, one that outlives
// the fall is put back at a fighter spawn point, and a monster that falls is gone for the
// battle with the monster counter lowered.
#include "player/UnderFloor.h"

#include <gtest/gtest.h>

#include <ostream>

#include "monsters/MonsterTestScene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/PlayerTestScene.h"

namespace {

constexpr float kCatcherY = -10.0f;

// A template because the fighter and the monster cases use different scene classes; a scene needs
// only a public `world` to take the catcher.
template <class Scene>
engine::SceneObject& AddCatcher(Scene& s) {
  engine::SceneObject& catcher = s.world.CreateObject("UnderFloor");
  catcher.transform().SetPosition({0.0f, kCatcherY, 0.0f});
  catcher.AddComponent<engine::BoxCollider>().SetSize({200.0f, 1.0f, 200.0f});
  catcher.template AddComponent<UnderFloor>();
  return catcher;
}

// One row of the table: the state given to the fighter before the fall, and whether it should be
// dead afterwards. `name` becomes the suffix of the test's name, so it may hold only letters,
// digits and underscores.
struct Fall {
  const char* name;
  bool immortal;
  int health;
  bool dies;
};
void PrintTo(const Fall& f, std::ostream* os) {
  *os << f.name;
}

class FighterFallTest : public ::testing::TestWithParam<Fall> {};

TEST_P(FighterFallTest, DiesCountedOnceOrComesBackAtASpawnPoint) {
  const Fall f = GetParam();
  playertest::PlayerTestScene s;
  AddCatcher(s);
  s.Step();
  s.fighter->isImmotal = f.immortal;
  s.fighter->healthPlayer = f.health;
  // Outside the floor's edge, over the catcher.
  s.fighter->transform().SetPosition({40.0f, kCatcherY + 3.0f, 0.0f});
  s.Run(2.0);
  EXPECT_EQ(s.fighter->isDeath, f.dies);
  // The survivors' cases show that the count starts at 0 here, so one death reads -1; a fall
  // counted on two contacts would read -2.
  EXPECT_EQ(s.ui->playerCount, f.dies ? -1 : 0);
  if (f.dies) return;
  const glm::vec3 at = s.fighter->transform().position();
  // Only x and z are compared, within half a unit of either spawn point, since which one is used
  // is left open. Height has its own check below.
  const bool atSpawn =
      glm::distance(glm::vec2(at.x, at.z), glm::vec2(s.kSpawnA.x, s.kSpawnA.z)) < 0.5f ||
      glm::distance(glm::vec2(at.x, at.z), glm::vec2(s.kSpawnB.x, s.kSpawnB.z)) < 0.5f;
  EXPECT_TRUE(atSpawn) << at.x << " " << at.y << " " << at.z;
  EXPECT_GT(at.y, -0.5f) << "standing on the arena floor again";
}

// "Immortal" has the same 100 health as "Mortal", so the flag alone makes the difference. The 1500
// case reaches the respawn through health instead: the fall must cost at least 100 and less than
// 1500.
INSTANTIATE_TEST_SUITE_P(Cases, FighterFallTest,
                         ::testing::Values(Fall{"Mortal", false, 100, true},
                                           Fall{"Immortal", true, 100, false},
                                           Fall{"HealthierThanTheFall", false, 1500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnderFloor, FallenMonsterIsDestroyedNotPooledAndCountedOnce) {
  monstertest::MonsterTestScene s;
  AddCatcher(s);
  EnemyController& monster = s.Spawn({0.0f, 0.0f, -6.0f});
  s.ui->Set_MonsterCount(1);
  // Read after the spawn, with the monster already out of its pool, so handing the body back would
  // raise the number by one.
  const int pooled = s.Available("ENEMY");
  // The Ref turns false once the object is destroyed, whereas `monster` must not be touched after
  // the run.
  engine::Ref<engine::SceneObject> body = &monster.gameObject();
  monster.agent->SetEnabled(false);
  monster.transform().SetPosition({40.0f, kCatcherY + 0.5f, 0.0f});
  s.Run(1.0);
  EXPECT_FALSE(body) << "destroyed";
  EXPECT_EQ(s.MonsterCount(), 0);
  EXPECT_EQ(s.Available("ENEMY"), pooled);
}

}  // namespace
