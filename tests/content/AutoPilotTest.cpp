// The built-in player's choice of way, away from the crowd and round the arena.
#include "content/AutoPilot.h"

#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

namespace {

using content::AutoPilot;
using glm::vec3;

const vec3 kCentre{0.0f};

TEST(AutoPilot, StandsStillWithoutMonsters) {
  EXPECT_EQ(AutoPilot::RunDirection({5, 0, 0}, {}, kCentre), vec3(0.0f));
}

TEST(AutoPilot, RunsRoundTheCentreWhenNoMonsterIsNear) {
  const vec3 at{AutoPilot::kOrbitRadius, 0, 0};
  const vec3 way = AutoPilot::RunDirection(at, {{-AutoPilot::kOrbitRadius, 0, 0}}, kCentre);
  EXPECT_NEAR(glm::length(way), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(way, glm::normalize(at)), 0.0f, 1e-5f) << "on the circle: along it";
}

struct Drift {
  float radius;   // the fighter's distance from the centre
  float outward;  // the sign the way's outward part must have
};

class AutoPilotDrift : public ::testing::TestWithParam<Drift> {};

TEST_P(AutoPilotDrift, BendsBackToItsCircle) {
  const vec3 at{GetParam().radius, 0, 0};
  const vec3 way = AutoPilot::RunDirection(at, {{0, 0, -30}}, kCentre);
  EXPECT_GT(way.x * GetParam().outward, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Radii, AutoPilotDrift,
                         ::testing::Values(Drift{3.0f, 1.0f}, Drift{18.0f, -1.0f}));

TEST(AutoPilot, AMonsterInTheWayTurnsTheRunAwayFromIt) {
  const vec3 at{AutoPilot::kOrbitRadius, 0, 0};
  // The circle leads toward +z here; a monster stands just ahead on it.
  const vec3 monster = at + vec3(0, 0, 1.5f);
  const vec3 way = AutoPilot::RunDirection(at, {monster}, kCentre);
  EXPECT_LT(glm::dot(way, monster - at), 0.0f);
}

TEST(AutoPilot, IgnoresHeightDifferences) {
  const vec3 way = AutoPilot::RunDirection({4, 3, 0}, {{4, -2, 2}}, {0, 5, 0});
  EXPECT_EQ(way.y, 0.0f);
}

}  // namespace
