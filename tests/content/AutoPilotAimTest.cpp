// The built-in player's aim: the view angles it computes put a monster under the cross-hair,
// wherever it stands around the fighter, though the camera looks over the fighter's shoulder.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "content/AutoPilot.h"
#include "content/characters/HumanFighterTemplate.h"
#include "platform/render/Camera.h"
#include "player/WeaponTestScene.h"

namespace {

struct Spot {
  const char* name;
  float bearing;   // degrees round from the fighter's start heading
  float distance;  // world units
  float height;    // of the aim point above the floor
};
void PrintTo(const Spot& s, std::ostream* os) {
  *os << s.name;
}

class AutoPilotAimTest : public ::testing::TestWithParam<Spot> {};

TEST_P(AutoPilotAimTest, ComputedViewPutsTheMonsterUnderTheCrossHair) {
  const Spot spot = GetParam();
  playertest::WeaponTestScene s;
  const float b = glm::radians(spot.bearing);
  const glm::vec3 at = s.FighterAt() + glm::vec3(std::sin(b), 0.0f, std::cos(b)) * spot.distance;
  engine::SceneObject& monster = s.world.CreateObject("Enemy");
  monster.SetTag("Enemy");
  monster.SetLayer(content::kMonsterLayer);
  monster.transform().SetPosition(at + glm::vec3(0.0f, spot.height, 0.0f));
  // Smaller than a monster: the view must be within a few tenths of a unit.
  monster.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.3f));
  s.wall->SetActive(false);

  const glm::vec2 angles = content::AutoPilot::AimAngles(
      s.fighter->weaponHold->transform().position(),
      {content::kCameraRight, content::kCameraUp, content::kCameraBack},
      monster.transform().position());
  s.fighter->cameraAngleX = angles.x;
  s.fighter->cameraAngleY = angles.y;
  s.Run(2.0);
  const engine::Camera* view = engine::Camera::main();
  const glm::vec3 to =
      glm::normalize(monster.transform().position() - view->transform().position());
  const float missed = glm::length(glm::cross(to, view->transform().forward())) *
                       glm::distance(monster.transform().position(), view->transform().position());
  EXPECT_LT(missed, 0.1f) << "world units off the centre line";
  EXPECT_TRUE(s.Shooting());
}

INSTANTIATE_TEST_SUITE_P(Spots, AutoPilotAimTest,
                         ::testing::Values(Spot{"Ahead", 0.0f, 8.0f, 1.0f},
                                           Spot{"NearRight", 40.0f, 3.0f, 1.0f},
                                           Spot{"NearLeft", -50.0f, 3.0f, 1.2f},
                                           Spot{"FarBehind", 170.0f, 20.0f, 1.0f},
                                           Spot{"HighBoss", -120.0f, 9.0f, 3.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
