// Ray casts against layers, lengths, triggers, scaled colliders and the parts of one body.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/render/Camera.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;

// Casts rays through small scenes of known geometry and compares the collider, distance and normal
// with values worked out by hand. The table-driven fixtures read one case per run, while the other
// tests place their own objects. Moves are made on a transform or a collider first, and Steps then
// carries them into the physics world before the next ray. Distances run to the surface, so an
// expected value is the distance to the centre less the half size or radius.
constexpr int kAimMask = ~((1 << 2) | (1 << 3));  // the aim ray: every layer but 2 and 3

// One ray from the origin. The distance is read just when a hit is expected, so the misses leave
// it 0.
struct RayCase {
  const char* name;
  glm::vec3 direction;
  float maxDistance;
  int layerMask;
  bool hitTriggers;
  const char* expected;  // nullptr: a miss
  float distance;
};

// Targets lie along +Z, -Z and -X, and +X stays empty for the case that must hit nothing sideways.
// An object added on one of these axes changes the expected hits of the cases along it.
class PhysicsRaycastScene : public PhysicsScene {
 protected:
  void SetUp() override {
    // Along +Z: a trigger volume, a box on layer 2 (a fighter's own), then a wall.
    Box("volume", {0, 0, 2}, {1, 1, 1}, 5).GetComponent<engine::BoxCollider>()->SetTrigger(true);
    Box("ally", {0, 0, 5}, {1, 1, 1}, 2);
    Box("wall", {0, 0, 10}, {4, 4, 1});
    // Along -Z: the boss, a 0.3 capsule on an object scaled 3.
    Capsule("boss", {0, 0, -10}, 0.3f, 1.8f).transform().SetLocalScale(glm::vec3(3.0f));
    // Along -X: a body whose collider sits on a child on layer 8.
    SceneObject& monster = Object("monster", {-10, 0, 0});
    Body(monster, false, false);
    SceneObject& part = monster.CreateChild("part");
    // The body's own object stays on layer 0 while the child goes to layer 8, so the two BodyPart
    // cases show whether the mask is held against the part's layer or the body's.
    part.SetLayer(8);
    part.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  }
};

class PhysicsRaycastTable : public PhysicsRaycastScene,
                            public ::testing::WithParamInterface<RayCase> {};
class PhysicsRaycastWorld : public PhysicsScene {};

TEST_P(PhysicsRaycastTable, HitsTheNearestColliderOnTheMaskWithinReach) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  const bool found =
      Physics::Raycast({0, 0, 0}, c.direction, c.maxDistance, c.layerMask, hit, c.hitTriggers);
  if (!c.expected) {
    EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.collider->gameObject().name() : "");
    // A miss ends the case here, which also keeps the zero direction away from the normalize
    // below, where it would give NaN.
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  const glm::vec3 unit = glm::normalize(c.direction);
  // The ray starts at the origin, so the hit point is the unit direction times the distance. For
  // the direction {0, 0, 7} that is (0, 0, 9.5): lengths count in world units, not in multiples of
  // the direction given.
  EXPECT_NEAR(glm::distance(hit.point, unit * c.distance), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(hit.normal, unit), -1.0f, 1e-3f);  // facing the ray
}

// Faces lie half a size before the centre: the volume at 2 - 0.5 = 1.5, the ally at 4.5 and the
// wall at 9.5, so a reach of 9.0 falls short and 9.6 arrives. The boss's radius is 0.3 * 3 = 0.9,
// which gives 10 - 0.9 = 9.1. A zero direction and a negative or NaN length must come back as
// plain misses.
INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsRaycastTable,
    ::testing::Values(
        RayCase{"AllLayersStopsAtLayerTwo", {0, 0, 1}, 100, ~0, false, "ally", 4.5f},
        RayCase{"AimMaskPassesLayersTwoAndThree", {0, 0, 1}, 100, kAimMask, false, "wall", 9.5f},
        RayCase{"AimMaskTooShortForTheWall", {0, 0, 1}, 9.0f, kAimMask, false, nullptr, 0},
        RayCase{"AimMaskJustLongEnough", {0, 0, 1}, 9.6f, kAimMask, false, "wall", 9.5f},
        RayCase{"OnlyLayerTwo", {0, 0, 1}, 100, 1 << 2, false, "ally", 4.5f},
        RayCase{"EmptyMask", {0, 0, 1}, 100, 0, false, nullptr, 0},
        RayCase{"TriggerPassedByDefault", {0, 0, 1}, 100, 1 << 5, false, nullptr, 0},
        RayCase{"TriggerHitWhenAsked", {0, 0, 1}, 100, ~0, true, "volume", 1.5f},
        RayCase{"UnnormalisedDirection", {0, 0, 7}, 100, kAimMask, false, "wall", 9.5f},
        RayCase{"NothingSideways", {1, 0, 0}, 100, ~0, false, nullptr, 0},
        RayCase{"ScaledBossIsThreeTimesWider", {0, 0, -1}, 100, ~0, false, "boss", 9.1f},
        RayCase{"BodyPartHitOnItsOwnLayer", {-1, 0, 0}, 100, 1 << 8, false, "part", 9.5f},
        RayCase{"BodyPartMissedOffItsLayer", {-1, 0, 0}, 100, ~(1 << 8), false, nullptr, 0},
        RayCase{"ZeroDirectionHitsNothing", {0, 0, 0}, 100, ~0, false, nullptr, 0},
        RayCase{"NegativeLengthHitsNothing", {0, 0, 1}, -1, ~0, false, nullptr, 0},
        RayCase{"NaNLengthHitsNothing", {0, 0, 1}, std::nanf(""), ~0, false, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Carries an origin, so one shape can be met from several sides, and a normal, because on a round
// end it need not point straight back along the ray.
struct PlainRayCase {
  const char* name;
  glm::vec3 origin, direction;
  int layerMask;
  const char* expected;  // nullptr: a miss
  float distance;
  glm::vec3 normal;
};

class PhysicsPlainRays : public PhysicsScene, public ::testing::WithParamInterface<PlainRayCase> {
 protected:
  void SetUp() override {
    // Upright at the origin: the round side from y -1 to 1, the ends reach 1.5.
    Capsule("upright", {0, 0, 0}, 0.5f, 3.0f);
    // Lying along X at z 10.
    Capsule("lying", {0, 0, 10}, 0.5f, 3.0f)
        .transform()
        .SetRotation(engine::AngleAxis(90, {0, 0, 1}));
    // A body at x 20 with two balls a side of it, the far one on layer 8.
    SceneObject& pair = Object("pair", {20, 0, 0});
    Body(pair, true, false);
    SceneObject& near = pair.CreateChild("near");
    near.transform().SetLocalPosition({-2, 0, 0});
    near.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    SceneObject& far = pair.CreateChild("far");
    far.SetLayer(8);
    far.transform().SetLocalPosition({2, 0, 0});
    // The child's own scale doubles its radius to 1 but leaves its place on the parent alone, so
    // the ball spans x 21 to 23. A ray from x 10 meets it after 11, and one from x 30 after 7.
    far.transform().SetLocalScale(glm::vec3(2.0f));
    far.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    // A post at z -10 standing 4 tall, and a cube beyond it turned 45 degrees about Y.
    Box("post", {0, 0, -10}, {4, 1, 1}).transform().SetRotation(engine::AngleAxis(90, {0, 0, 1}));
    Box("turned", {10, 0, -10}, {2, 2, 2})
        .transform()
        .SetRotation(engine::AngleAxis(45, {0, 1, 0}));
    // The lying capsule and both boxes are turned after their colliders were added, so a step
    // brings the final placements into the physics world before the rays are cast.
    Steps(1);
  }
};

TEST_P(PhysicsPlainRays, MeetSpheresCapsulesAndBoxesWhereTheirSurfacesAre) {
  const PlainRayCase& c = GetParam();
  RaycastHit hit;
  const bool found = Physics::Raycast(c.origin, c.direction, 100, c.layerMask, hit);
  if (!c.expected) {
    EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.collider->gameObject().name() : "");
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
}

// CapsuleEndFromTheSide passes 0.3 above the centre of the round end at y 1, so it meets the
// surface at x -sqrt(0.25 - 0.09) = -0.4, 4.6 from its start, with normal (-0.4, 0.3) / 0.5. The
// turned box has its centre sqrt(50) from that ray's start and its face 1 nearer. Its corner
// reaches x 10 - sqrt(2) = 8.586, so the ray at x 8.5 just misses.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsPlainRays,
    ::testing::Values(
        PlainRayCase{"CapsuleSide", {-5, 0, 0}, {1, 0, 0}, ~0, "upright", 4.5f, {-1, 0, 0}},
        PlainRayCase{
            "CapsuleEndDownItsAxis", {0, 5, 0}, {0, -1, 0}, ~0, "upright", 3.5f, {0, 1, 0}},
        PlainRayCase{"CapsuleEndFromTheSide",
                     {-5, 1.3f, 0},
                     {1, 0, 0},
                     ~0,
                     "upright",
                     4.6f,
                     {-0.8f, 0.6f, 0}},
        PlainRayCase{"CapsuleGrazedOverItsEnd", {-5, 1.6f, 0}, {1, 0, 0}, ~0, nullptr, 0, {}},
        PlainRayCase{"LyingCapsuleSide", {0, 5, 10}, {0, -1, 0}, ~0, "lying", 4.5f, {0, 1, 0}},
        PlainRayCase{"LyingCapsuleEnd", {-5, 0, 10}, {1, 0, 0}, ~0, "lying", 3.5f, {-1, 0, 0}},
        PlainRayCase{"NearerPartOfABody", {10, 0, 0}, {1, 0, 0}, ~0, "near", 7.5f, {-1, 0, 0}},
        PlainRayCase{
            "FarPartOnItsLayerScaled", {10, 0, 0}, {1, 0, 0}, 1 << 8, "far", 11.0f, {-1, 0, 0}},
        PlainRayCase{"FarPartFromBeyond", {30, 0, 0}, {-1, 0, 0}, ~0, "far", 7.0f, {1, 0, 0}},
        PlainRayCase{"BoxFace", {-5, 1.5f, -10}, {1, 0, 0}, ~0, "post", 4.5f, {-1, 0, 0}},
        PlainRayCase{"BoxTopFromAbove", {0, 5, -10}, {0, -1, 0}, ~0, "post", 3.0f, {0, 1, 0}},
        PlainRayCase{"BoxGrazedOverItsTop", {-5, 2.05f, -10}, {1, 0, 0}, ~0, nullptr, 0, {}},
        PlainRayCase{"BoxPassedBeside", {5, 0, -10.55f}, {-1, 0, 0}, ~0, nullptr, 0, {}},
        PlainRayCase{"TurnedBoxFace",
                     {5, 0, -15},
                     {1, 0, 1},
                     ~0,
                     "turned",
                     std::sqrt(50.0f) - 1.0f,
                     {-std::sqrt(0.5f), 0, -std::sqrt(0.5f)}},
        PlainRayCase{"TurnedBoxCornerMissed", {8.5f, 0, -15}, {0, 0, 1}, ~0, nullptr, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRaycastScene, HitOnABodyPartNamesThePartAndItsBody) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, 100, ~0, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "part");
  // The collider sits on the child and the Rigidbody on its parent, so the hit has to name two
  // different objects.
  ASSERT_TRUE(hit.rigidbody);
  EXPECT_EQ(hit.rigidbody->gameObject().name(), "monster");
}

TEST_F(PhysicsRaycastScene, RaycastAllListsEveryHitNearestFirst) {
  std::vector<std::string> names;
  // Triggers are asked for and the mask holds every layer, so the list must start with the volume
  // and go on past the ally, where a single Raycast would stop.
  for (const RaycastHit& hit : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, ~0, true))
    names.push_back(hit.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"volume", "ally", "wall"}));
}

// A ray for scenery alone passes through every body (dynamic, kinematic, of one part or two) and
// every trigger, and stops where the first hit of RaycastAll on no body is: a fan of rays
// through a crowd standing before walls, a mesh-less post and a ball.
TEST_F(PhysicsRaycastWorld, SceneryRayStopsWhereRaycastAllFirstMeetsNoBody) {
  Box("wall", {0, 0, 12}, {30, 4, 1});
  Box("post", {-3, 0, 6}, {1, 4, 1}, 2);
  Sphere("ball", {3, 0, 7}, 0.6f, 9);
  // This trigger is on no body, so a hit on it would count as scenery in the search below. The
  // rider further down is the other kind, a trigger that belongs to a body.
  Box("volume", {0, 0, 3}, {8, 2, 1}).GetComponent<engine::BoxCollider>()->SetTrigger(true);
  Body(Capsule("walker", {-1, 0, 4}, 0.4f, 1.8f, 9), true, false);
  Body(Capsule("ragdoll", {1.5f, 0, 5}, 0.4f, 1.8f), false, false);
  SceneObject& pair = Object("pair", {0, 0, 8});
  Body(pair, true, false);
  for (float x : {-1.5f, 1.5f}) {
    SceneObject& part = pair.CreateChild("part");
    part.transform().SetLocalPosition({x, 0, 0});
    part.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  }
  SceneObject& rider = pair.CreateChild("rider");
  rider.AddComponent<engine::SphereCollider>().SetRadius(3.0f);
  rider.GetComponent<engine::SphereCollider>()->SetTrigger(true);
  Steps(1);
  int bodiesPassed = 0;
  // The 49 starting points are 0.25 apart and lean outwards with x. The outermost ray goes from x
  // 6 to 6 + 0.6 * 11.5 = 12.9 at the wall's face, inside its half width of 15, and is about 13.4
  // long, inside the reach of 20.
  for (float x = -6.0f; x <= 6.0f; x += 0.25f) {
    // The second mask drops the walker and the ball, both on layer 9. The third sees the post
    // alone, so many of its rays must report a miss.
    for (int mask : {~0, ~(1 << 9), 1 << 2}) {
      const glm::vec3 way{x * 0.1f, 0.0f, 1.0f};
      const std::vector<RaycastHit> all = Physics::RaycastAll({x, 0, 0}, way, 20, mask);
      const auto scenery =
          std::find_if(all.begin(), all.end(), [](const RaycastHit& h) { return !h.rigidbody; });
      // The hits are sorted by distance, so this adds the body hits in front of the first scenery,
      // or the whole list when there is no scenery.
      bodiesPassed += int(scenery - all.begin());
      RaycastHit hit;
      const bool found = Physics::RaycastScenery({x, 0, 0}, way, 20, mask, hit);
      ASSERT_EQ(found, scenery != all.end()) << "x " << x << " mask " << mask;
      if (!found) continue;
      EXPECT_EQ(hit.collider.get(), scenery->collider.get()) << "x " << x;
      EXPECT_FALSE(hit.rigidbody);
      // Exact equality is meant here: both queries must give the same number for the same surface,
      // not merely a close one.
      EXPECT_EQ(hit.distance, scenery->distance) << "x " << x;
      EXPECT_EQ(hit.normal, scenery->normal) << "x " << x;
    }
  }
  // Without this check the test could pass on rays that met no body and so proved nothing about
  // passing through them.
  EXPECT_GT(bodiesPassed, 10) << "the fan crosses the bodies";
}

TEST_F(PhysicsRaycastWorld, RaysSeeACollidersMoveAfterTheNextStep) {
  SceneObject& crate = Box("crate", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  // No step has run yet, so a newly added collider must already be visible to rays. The move that
  // follows is checked after a step.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0, hit));
  crate.transform().SetPosition({0, 0, 8});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  // Switching an object off must take its collider away from rays at once, as no step runs before
  // the next cast.
  crate.SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
}

// A kinematic body standing still keeps its broadphase box; a part moving on it must still
// widen that box, or a ray meeting only the part's new place would pass it by.
TEST_F(PhysicsRaycastWorld, PartMovedOnAStillBodyOfTwoPartsIsMetWhereItWent) {
  SceneObject& holder = Object("holder", {0, 0, 0});
  Body(holder, true, false);
  // After the loop this points at the last child, \"go\". Both balls start at the holder's origin,
  // so the body's first box reaches nowhere near x 6.
  SceneObject* go = nullptr;
  for (const char* name : {"stay", "go"}) {
    go = &holder.CreateChild(name);
    go->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  }
  // Steps before the move let the body come to rest with its old box, which is the state the test
  // is about. The miss that follows shows nothing was at x 6 beforehand.
  Steps(2);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({6, 0, -5}, {0, 0, 1}, 100, ~0, hit));

  go->transform().SetLocalPosition({6, 0, 0});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({6, 0, -5}, {0, 0, 1}, 100, ~0, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_EQ(hit.collider.get(), go->GetComponent<engine::Collider>());
}

// The trigger flag is filled in by PartMoves, which runs each move once for a solid ball and once
// for a trigger.
struct PartMoveCase {
  const char* name;
  bool trigger;
  std::function<void(SceneObject& between, SceneObject& part)> move;
};

class PhysicsPartMoves : public PhysicsScene, public ::testing::WithParamInterface<PartMoveCase> {};

// A collider below a still body, with an object between them: any change of its place on the body
// reaches the world at the next step, solid part or trigger.
TEST_P(PhysicsPartMoves, RaysSeeAPartMoveOnItsStillBody) {
  const PartMoveCase& c = GetParam();
  SceneObject& holder = Object("holder", {0, 0, 0});
  Body(holder, true, false);
  SceneObject& between = holder.CreateChild("between");
  between.transform().SetLocalPosition({0, 0, 5});
  SceneObject& part = between.CreateChild("part");
  part.transform().SetLocalPosition({0, 0, 2});
  auto& ball = part.AddComponent<engine::SphereCollider>();
  ball.SetRadius(0.5f);
  ball.SetTrigger(c.trigger);
  Steps(2);
  RaycastHit hit;
  // The ball is at z 5 + 2 = 7 and its near side at 7.5, so a ray from z 20 travels 12.5. Triggers
  // are asked for so that the same ray serves both variants.
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, 100, ~0, hit, true));
  EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);

  c.move(between, part);
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, 100, ~0, hit, true));
  EXPECT_NEAR(hit.distance, 16.5f, 1e-3f);  // the ball now at z 3
}

// Each move must leave the ball at z 3, since the test expects one distance: 5 - 2 for its own
// place, 7 - 4 for the centre, 1 + 2 for the object between, and 5 - 2 again when a half turn
// about Y flips the local 2. A new move has to keep to this.
std::vector<PartMoveCase> PartMoves() {
  const std::vector<PartMoveCase> moves = {
      {"OwnObjectMoved", false,
       [](SceneObject&, SceneObject& part) {
         part.transform().SetLocalPosition({0, 0, -2});
       }},
      {"CenterMoved", false,
       [](SceneObject&, SceneObject& part) {
         part.GetComponent<engine::SphereCollider>()->SetCenter({0, 0, -4});
       }},
      {"ObjectBetweenMoved", false,
       [](SceneObject& between, SceneObject&) {
         between.transform().SetLocalPosition({0, 0, 1});
       }},
      {"ObjectBetweenTurned", false, [](SceneObject& between, SceneObject&) {
         between.transform().SetLocalRotation(engine::AngleAxis(180, {0, 1, 0}));
       }}};
  std::vector<PartMoveCase> out;
  for (bool trigger : {false, true})
    for (PartMoveCase m : moves) {
      // The loop variable is a copy, so setting the flag leaves the table as it was for the second
      // pass.
      m.trigger = trigger;
      out.push_back(m);
    }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsPartMoves, ::testing::ValuesIn(PartMoves()),
                         [](const auto& info) {
                           // The suffix keeps the names apart, because each move appears twice and
                           // test names within a suite must be unique.
                           return std::string(info.param.name) +
                                  (info.param.trigger ? "Trigger" : "Solid");
                         });

struct SceneryMoveCase {
  const char* name;
  std::function<void(SceneObject& parent, SceneObject& other, SceneObject& ball)> move;
  float distance;  // along the ray after the move
};

class PhysicsSceneryMoves : public PhysicsScene,
                            public ::testing::WithParamInterface<SceneryMoveCase> {};

// Scenery below a parent, on no body: a change anywhere up its chain, or of the shape itself,
// reaches the world at the next step, and nothing is missed while all stands still first.
TEST_P(PhysicsSceneryMoves, RaysSeeSceneryWhereItsChainPutsIt) {
  SceneObject& parent = Object("parent", {0, 0, 5});
  SceneObject& other = Object("other", {0, 0, 2});
  SceneObject& ball = parent.CreateChild("ball");
  ball.transform().SetLocalPosition({0, 0, 2});
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  // Several steps with nothing moving come first, so the change below has to be noticed on scenery
  // that has been standing still.
  Steps(3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, 100, ~0, hit));
  EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);

  GetParam().move(parent, other, ball);
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, 100, ~0, hit));
  EXPECT_NEAR(hit.distance, GetParam().distance, 1e-3f);
}

// The ball starts at z 7 with radius 0.5. Scaling the parent puts it at 5 + 2 * 2 = 9 with radius
// 1, so its near side is at 10 and the ray travels 10. A radius of 1.5 brings the near side to
// 8.5, leaving 11.5, and a centre shifted by 4 brings it to 11.5, leaving 8.5.
INSTANTIATE_TEST_SUITE_P(
    Moves, PhysicsSceneryMoves,
    ::testing::Values(SceneryMoveCase{"ParentMoved",
                                      [](SceneObject& parent, SceneObject&, SceneObject&) {
                                        parent.transform().SetLocalPosition({0, 0, 1});
                                      },
                                      16.5f},
                      // Twice the size, twice as far from its parent.
                      SceneryMoveCase{"ParentScaled",
                                      [](SceneObject& parent, SceneObject&, SceneObject&) {
                                        parent.transform().SetLocalScale(glm::vec3(2.0f));
                                      },
                                      10.0f},
                      SceneryMoveCase{"RadiusGrown",
                                      [](SceneObject&, SceneObject&, SceneObject& ball) {
                                        ball.GetComponent<engine::SphereCollider>()->SetRadius(
                                            1.5f);
                                      },
                                      11.5f},
                      SceneryMoveCase{
                          "CenterMoved",
                          [](SceneObject&, SceneObject&, SceneObject& ball) {
                            ball.GetComponent<engine::SphereCollider>()->SetCenter({0, 0, 4});
                          },
                          8.5f},
                      SceneryMoveCase{"ReparentedKeepingItsLocalPlace",
                                      [](SceneObject&, SceneObject& other, SceneObject& ball) {
                                        // With false the ball keeps its local 2 under the new
                                        // parent at z 2 and lands at z 4, hence 20 - 4.5 = 15.5.
                                        // Had it kept its world place, the distance would still be
                                        // 12.5.
                                        ball.SetParent(&other, false);
                                      },
                                      15.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRaycastWorld, CrossHairRayThroughTheMainCameraFindsTheMonsterAhead) {
  SceneObject& eye = Object("camera", {0, 1, -5});
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>();
  SceneObject& monster = Capsule("monster", {0, 1, 5}, 0.3f, 1.8f);
  monster.SetTag("Enemy");
  Box("fighter", {0, 1, -3}, {1, 2, 1}, 2);  // the fighter's own body, between camera and monster

  const engine::Camera* camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  RaycastHit hit;
  // The fighter's box crosses the middle of the view well before the monster, so this hit depends
  // on kAimMask leaving out layer 2.
  ASSERT_TRUE(Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.5f}), 30, kAimMask, hit));
  EXPECT_TRUE(hit.collider->gameObject().CompareTag("Enemy"));
  // A point far to the right of the view must miss, which shows that the ray follows the viewport
  // point and not just the camera's forward direction.
  EXPECT_FALSE(Physics::Raycast(camera->ViewportPointToRay({0.9f, 0.5f}), 30, kAimMask, hit));
}

}  // namespace
}  // namespace physics_test
