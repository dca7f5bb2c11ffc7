// The aim solver on a fixture rig of a spine, an arm and a hand: the hand's axis ends on the
// target wherever the target is within reach, each bone stays within its limit, and a bone of
// weight 0 never moves.
#include "player/AimSolver.h"

#include <gtest/gtest.h>

#include <ostream>

#include "match/MatchTestScene.h"
#include "platform/core/Transform.h"

namespace {

// The fighter's aimed axis: a little right and down of straight ahead, as a gun sits in a hand.
const glm::vec3 kAxis{0.09f, -0.3f, 1.0f};

struct Rig : matchtest::MatchTestScene {
  Rig(float spineWeight = 0.4f, float armWeight = 1.0f, float maxDegrees = 80.0f) {
    engine::SceneObject& body = world.CreateObject("Body");
    spine = &world.CreateObject("Spine", &body);
    spine->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    arm = &world.CreateObject("Arm", spine);
    arm->transform().SetLocalPosition({0.25f, 0.5f, 0.0f});
    hand = &world.CreateObject("Hand", arm);
    hand->transform().SetLocalPosition({0.0f, 0.0f, 0.6f});
    target = &world.CreateObject("Target");
    solver = &body.AddComponent<AimSolver>();
    solver->bones = {{spine, spineWeight, maxDegrees}, {arm, armWeight, maxDegrees}};
    solver->aimTransform = hand;
    solver->target = target;
    solver->axis = kAxis;
  }
  void Aim(const glm::vec3& at) {
    target->transform().SetPosition(at);
    spine->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    arm->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    Step();
  }
  static float Degrees(const glm::quat& q) { return glm::degrees(glm::angle(q)); }

  engine::SceneObject *spine = nullptr, *arm = nullptr, *hand = nullptr, *target = nullptr;
  AimSolver* solver = nullptr;
};

struct Target {
  const char* name;
  glm::vec3 at;
};
void PrintTo(const Target& t, std::ostream* os) {
  *os << t.name;
}

class AimSolverReachTest : public ::testing::TestWithParam<Target> {};

TEST_P(AimSolverReachTest, AxisEndsOnTheTarget) {
  Rig rig;
  rig.Aim(GetParam().at);
  // Within what counts as reached, give or take a float cosine's resolution near 1.
  EXPECT_LE(rig.solver->AimError(), AimSolver::kReachedDegrees + 0.01f);
  // The spine took a part of the turn, not all of it and not none.
  EXPECT_GT(Rig::Degrees(rig.spine->transform().localRotation()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Targets, AimSolverReachTest,
                         ::testing::Values(Target{"FarAhead", {0.0f, 1.5f, 30.0f}},
                                           Target{"Up", {2.0f, 12.0f, 20.0f}},
                                           Target{"LowLeft", {-6.0f, 0.0f, 8.0f}},
                                           Target{"Near", {0.5f, 1.2f, 2.0f}},
                                           Target{"HardRight", {15.0f, 1.5f, 5.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AimSolver, TargetBeyondTheLimitsStopsEachBoneAtItsLimit) {
  Rig rig(0.5f, 1.0f, 30.0f);
  rig.Aim({0.0f, 1.5f, -20.0f});  // behind the rig
  EXPECT_LE(Rig::Degrees(rig.spine->transform().localRotation()), 30.0f + 0.01f);
  EXPECT_LE(Rig::Degrees(rig.arm->transform().localRotation()), 30.0f + 0.01f);
  EXPECT_GT(rig.solver->AimError(), 90.0f);
}

TEST(AimSolver, WeightZeroBoneNeverMovesAndTheRestStillAim) {
  Rig rig(0.0f, 1.0f);
  rig.Aim({3.0f, 5.0f, 20.0f});
  EXPECT_FLOAT_EQ(Rig::Degrees(rig.spine->transform().localRotation()), 0.0f);
  EXPECT_LT(rig.solver->AimError(), 1.0f);
}

TEST(AimSolver, TargetOnTheAimedPartOrNoneLeavesThePoseAlone) {
  Rig rig;
  rig.Aim(rig.hand->transform().position());
  EXPECT_FLOAT_EQ(Rig::Degrees(rig.arm->transform().localRotation()), 0.0f);
  rig.solver->target = nullptr;
  rig.Aim({5.0f, 5.0f, 5.0f});
  EXPECT_FLOAT_EQ(Rig::Degrees(rig.arm->transform().localRotation()), 0.0f);
}

}  // namespace
