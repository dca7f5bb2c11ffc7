// Trigger volumes live in a tree of their own beside Bullet's world: what they report must be
// what a shape test says, however many overlap, on whichever layer they are moved to.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Log = std::vector<std::string>;

class PhysicsTriggerVolumes : public PhysicsScene {
 protected:
  // A kinematic fighter-sized capsule.
  SceneObject& Walker(glm::vec3 position, int layer = 0) {
    SceneObject& walker = Capsule("walker", position, 0.3f, 1.8f, layer);
    Body(walker, true, false);
    return walker;
  }
  // A sphere volume on a child of a kinematic body, as a monster carries its sight.
  SceneObject& Sight(const std::string& name, glm::vec3 position, float radius, int layer) {
    SceneObject& monster = Object(name + " body", position, 9);
    Body(monster, true, false);
    SceneObject& sight = monster.CreateChild(name);
    sight.SetLayer(layer);
    auto& volume = sight.AddComponent<engine::SphereCollider>();
    volume.SetRadius(radius);
    volume.SetTrigger(true);
    return sight;
  }
  long Heard(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
};

struct ReachCase {
  const char* name;
  bool boxVolume;  // else a sphere of radius 2; the box is 4 a side
  glm::vec3 visitor;
  bool touching;
  bool boxVisitor = false;  // a box 0.6 a side; else the walker's capsule
};

class PhysicsTriggerReach : public PhysicsTriggerVolumes,
                            public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PhysicsTriggerReach, VolumeReportsAVisitorExactlyWhenTheShapesTouch) {
  const ReachCase& c = GetParam();
  SceneObject& volume =
      c.boxVolume ? Box("volume", {0, 0, 0}, {4, 4, 4}) : Sphere("volume", {0, 0, 0}, 2.0f);
  volume.GetComponent<engine::Collider>()->SetTrigger(true);
  if (c.boxVisitor)
    Body(Box("walker", c.visitor, glm::vec3(0.6f)), true, false);
  else
    Walker(c.visitor);
  Listen(volume);
  Steps(2);
  EXPECT_EQ(Take(), c.touching ? Log{"volume trigger-enter:walker"} : Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsTriggerReach,
    ::testing::Values(ReachCase{"SphereSwallowsIt", false, {0, 0, 0}, true},
                      ReachCase{"SphereEdgeAcrossIt", false, {2, 0, 0}, true},
                      ReachCase{"SphereJustShortOfIt", false, {2.35f, 0, 0}, false},
                      // Its box reaches into the sphere, the capsule stops 0.045 short.
                      ReachCase{"SphereReachesOnlyItsBox", false, {1.5f, 1.6f, 1.5f}, false},
                      ReachCase{"SphereAcrossABox", false, {2.2f, 0, 0}, true, true},
                      ReachCase{"SphereJustShortOfABox", false, {2.35f, 0, 0}, false, true},
                      ReachCase{"SphereSwallowsABox", false, {0.5f, 0, 0}, true, true},
                      ReachCase{"BoxFaceAcrossIt", true, {2.2f, 0, 0}, true},
                      ReachCase{"BoxJustShortOfIt", true, {2.4f, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggerVolumes, CrowdOfVolumesHearsAWalkerOnceEachAndNeverEachOther) {
  engine::Physics::IgnoreLayerCollision(3, 3);
  engine::Physics::IgnoreLayerCollision(3, 9);
  std::vector<float> xs;
  for (int i = 0; i <= 20; ++i) xs.push_back(-4.0f + 0.4f * float(i));
  for (size_t i = 0; i < xs.size(); ++i) Sight("sight" + std::to_string(i), {xs[i], 0, 0}, 2, 3);
  // A volume on a layer that meets the crowd's: it hears each volume within reach once.
  Listen(Sight("lone", {0, 0, 0}, 1, 4));
  SceneObject& walker = Walker({-12, 0, 0});
  Listen(walker);

  for (int step = 0; step < 200; ++step) {
    walker.transform().Translate({0.12f, 0, 0});  // 24 units in four seconds
    Steps(1);
  }
  for (size_t i = 0; i < xs.size(); ++i) {
    const std::string sight = "sight" + std::to_string(i);
    EXPECT_EQ(Heard("walker trigger-enter:" + sight), 1) << sight;
    EXPECT_EQ(Heard("walker trigger-exit:" + sight), 1) << sight;
    EXPECT_EQ(Heard("lone trigger-enter:" + sight), std::abs(xs[i]) < 3.0f ? 1 : 0) << sight;
    EXPECT_EQ(Heard("lone trigger-exit:" + sight), 0) << sight;
  }
  EXPECT_EQ(Heard("walker trigger-enter:lone"), 1);
  EXPECT_EQ(Heard("lone trigger-exit:walker"), 1);
  // Nothing else: the walker's enter and exit of each, 15 crowd volumes within the lone one's
  // reach, and the lone one and the walker both ways.
  EXPECT_EQ(log.size(), 2 * xs.size() + 15 + 4);
}

TEST_F(PhysicsTriggerVolumes, VolumeMovedToAnIgnoredLayerOrAwayLetsGoAndComesBackFresh) {
  engine::Physics::IgnoreLayerCollision(5, 2);
  SceneObject& sight = Sight("sight", {0, 0, 0}, 2, 3);
  Walker({1, 0, 0}, 2);
  Listen(sight);
  Steps(2);
  ASSERT_EQ(Take(), Log{"sight trigger-enter:walker"});

  sight.SetLayer(5);
  Steps(2);
  EXPECT_EQ(Take(), Log{"sight trigger-exit:walker"});
  sight.SetLayer(3);
  Steps(2);
  EXPECT_EQ(Take(), Log{"sight trigger-enter:walker"});

  // Far past its leaf's margin: the tree follows the body.
  sight.parent()->transform().SetPosition({10, 0, 0});
  Steps(2);
  EXPECT_EQ(Take(), Log{"sight trigger-exit:walker"});
  sight.parent()->transform().SetPosition({0.5f, 0, 0});
  Steps(2);
  EXPECT_EQ(Take(), Log{"sight trigger-enter:walker"});
}

}  // namespace
}  // namespace physics_test
