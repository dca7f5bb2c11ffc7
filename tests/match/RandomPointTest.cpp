// Spawn points: uniform picks within a set, and equal chances between the three sets.
#include "match/RandomPoint.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "match/MatchTestScene.h"

namespace {

using matchtest::MatchTestScene;

class PointScene : public MatchTestScene {
 public:
  PointScene() { points = &world.CreateObject("points").AddComponent<RandomPoint>(); }
  // Appends n points named name0, name1 and so on to the given set of the RandomPoint, with x
  // equal to the index. The names are what the tests count.
  void Fill(std::vector<engine::Ref<engine::SceneObject>>& set, const std::string& name, int n) {
    for (int i = 0; i < n; ++i) {
      engine::SceneObject& p = world.CreateObject(name + std::to_string(i));
      p.transform().SetPosition({float(i), 0.0f, 0.0f});
      set.emplace_back(p);
    }
  }
  RandomPoint* points = nullptr;
};

TEST(RandomPoint, SetOfOneAlwaysGivesThatPoint) {
  PointScene s;
  s.Fill(s.points->monsterPos, "m", 1);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(&s.points->GetRandomMonsterPos()->gameObject(), s.points->monsterPos[0].get());
}

TEST(RandomPoint, EachOfNPointsComesUpAboutOneTimeInN) {
  PointScene s;
  constexpr int kPoints = 4;
  constexpr int kPicks = 8000;
  s.Fill(s.points->playerPos, "p", kPoints);
  std::map<std::string, int> counts;
  std::string previous;
  int repeats = 0;
  for (int i = 0; i < kPicks; ++i) {
    // Points are told apart by name, so the names within the set must be unique.
    const std::string name = s.points->GetRandomPlayerPos()->gameObject().name();
    ++counts[name];
    // Adds 1 when a pick equals the one before. Even counts alone would also pass for a fixed
    // rotation through the points, which never repeats.
    repeats += name == previous;
    previous = name;
  }
  ASSERT_EQ(counts.size(), size_t{kPoints});
  // The expected count is 8000 / 4 = 2000. The standard deviation is about 39, so a margin of 150
  // is nearly four of them.
  for (const auto& [name, n] : counts) EXPECT_NEAR(n, kPicks / kPoints, 150) << name;
  // Independent picks repeat the previous point one time in n.
  EXPECT_NEAR(repeats, kPicks / kPoints, 150);
}

TEST(RandomPoint, AllPosPicksEachSetWithEqualChanceWhateverItsSize) {
  PointScene s;
  s.Fill(s.points->monsterPos, "m", 10);
  s.Fill(s.points->propPos, "prop", 1);
  s.Fill(s.points->playerPos, "p", 1);
  constexpr int kPicks = 6000;
  int props = 0;
  for (int i = 0; i < kPicks; ++i)
    props += s.points->GetRandomAllPos()->gameObject().name() == "prop0";
  // One set in three gives 6000 / 3 = 2000 picks of the lone prop. Choosing evenly among all 12
  // points would give about 500, far outside the margin.
  EXPECT_NEAR(props, kPicks / 3, 150);
}

TEST(RandomPoint, EmptySetIsLoggedAndGivesNothing) {
  PointScene s;
  EXPECT_EQ(s.points->GetRandomMonsterPos(), nullptr);
  EXPECT_EQ(s.CountLog("the scene has no monster spawn points"), 1);
}

}  // namespace
