// The fighter's cameras: over the shoulder, the fighter left of centre and low with the
// cross-hair clear of it; against the scenery, the main camera keeps its offset on open ground,
// comes in front of a wall at the fighter's back and stays above the floor when the view tilts
// up, while monsters walking behind never move it; the death camera does the same with walls.
#include "player/CameraBoom.h"

#include <gtest/gtest.h>

#include "content/characters/HumanFighterTemplate.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "player/PlayerTestScene.h"

namespace {

using playertest::PlayerTestScene;

// The test scene's wall runs across the arena; this is its face toward the middle.
constexpr float kWallFaceZ = 9.5f;

class FighterCamera : public ::testing::Test {
 protected:
  FighterCamera() { s.Step(); }
  engine::Transform& View() { return s.Find("Main Camera").transform(); }
  // Where the main camera hangs with nothing in the way.
  glm::vec3 RestSpot() {
    return s.Hold().TransformPoint(
        {content::kCameraRight, content::kCameraUp, -content::kCameraBack});
  }
  // Stands the fighter at `at` looking along the yaw, and lets the pivot settle.
  void StandAt(glm::vec3 at, float yaw) {
    s.fighter->transform().SetPosition(at);
    s.fighter->cameraAngleX = yaw;
    s.Run(2.0);
  }
  PlayerTestScene s;
};

TEST_F(FighterCamera, OnOpenGroundTheCameraKeepsItsOffset) {
  StandAt({0.0f, 0.0f, 0.0f}, 30.0f);
  EXPECT_LT(glm::distance(View().position(), RestSpot()), 1e-3f);
}

TEST_F(FighterCamera, OverTheShoulderTheFighterStandsLeftAndLowAndTheCrossHairPassesItBy) {
  StandAt({0.0f, 0.0f, 0.0f}, 30.0f);
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const glm::vec2 screen = s.input->screenSize();
  const glm::vec3 feet = s.fighter->transform().position();
  const glm::vec3 head =
      camera->WorldToScreenPoint(feet + glm::vec3(0.0f, content::kFighterHeight - 0.15f, 0.0f));
  EXPECT_GT(head.z, 0.0f) << "in front of the camera";
  EXPECT_LT(head.x, screen.x * 0.38f) << "left of centre";
  EXPECT_GT(head.x, screen.x * 0.15f) << "and well inside the view";
  EXPECT_LT(head.y, screen.y * 0.43f) << "in the lower half";
  EXPECT_GT(head.y, screen.y * 0.15f);
  // Along the cross-hair's ray no point comes near the fighter's body.
  const engine::Ray aim = camera->ViewportPointToRay({0.5f, 0.5f});
  float nearest = 1e9f;
  for (float d = 0.0f; d < 12.0f; d += 0.02f) {
    const glm::vec3 p = aim.GetPoint(d);
    if (p.y < feet.y || p.y > feet.y + content::kFighterHeight) continue;
    nearest = std::min(nearest, glm::length(glm::vec2(p.x - feet.x, p.z - feet.z)));
  }
  EXPECT_GT(nearest, content::kFighterRadius + 0.3f);
}

TEST_F(FighterCamera, WallAtTheBackDrawsTheCameraInFrontOfIt) {
  StandAt({0.0f, 0.0f, 8.5f}, 180.0f);  // facing the middle, the wall a unit behind
  ASSERT_GT(RestSpot().z, kWallFaceZ) << "the authored offset is behind the wall";
  const glm::vec3 at = View().position();
  EXPECT_LT(at.z, kWallFaceZ - 0.2f);
  EXPECT_GT(at.z, 8.5f) << "still behind the fighter";
  EXPECT_NEAR(glm::dot(View().forward(), s.Hold().forward()), 1.0f, 1e-4f)
      << "it looks where the pivot points";
  // Walking away from the wall lets it out to its full reach again.
  StandAt({0.0f, 0.0f, 0.0f}, 180.0f);
  EXPECT_LT(glm::distance(View().position(), RestSpot()), 1e-3f);
}

TEST_F(FighterCamera, LookingUpKeepsTheCameraAboveTheFloor) {
  s.fighter->cameraAngleY = -80.0f;  // as far up as the view goes
  s.Run(3.0);
  ASSERT_LT(RestSpot().y, 0.0f) << "the authored offset swings under the floor";
  EXPECT_GT(View().position().y, 0.1f);
}

TEST_F(FighterCamera, MonsterBehindTheFighterDoesNotMoveTheCamera) {
  StandAt({0.0f, 0.0f, 0.0f}, 0.0f);
  engine::SceneObject& monster = s.world.CreateObject("Monster");
  monster.SetTag("Enemy");
  monster.transform().SetPosition({RestSpot().x, 0.0f, -1.6f});
  auto& body = monster.AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  auto& solid = monster.AddComponent<engine::CapsuleCollider>();
  solid.SetRadius(0.5f);
  solid.SetHeight(2.5f);
  solid.SetCenter({0.0f, 1.25f, 0.0f});
  s.Run(0.5);
  ASSERT_TRUE(engine::Physics::Raycast(s.Hold().position(),
                                       glm::normalize(RestSpot() - s.Hold().position()),
                                       content::kCameraBack, content::kViewBlockingLayers))
      << "the monster stands in the way";
  EXPECT_LT(glm::distance(View().position(), RestSpot()), 1e-3f);
}

TEST_F(FighterCamera, DeathCameraBacksOntoAWallOnTheBodysSide) {
  StandAt({0.0f, 0.0f, 8.5f}, 180.0f);
  s.fighter->GetDame(s.fighter->healthPlayer);
  s.Step();
  ASSERT_TRUE(s.fighter->isDeath);
  engine::Transform& view = s.Find("Death Camera").transform();
  const glm::vec3 body = s.fighter->transform().position();
  for (int second = 0; second < 3; ++second) {
    EXPECT_LT(view.position().z, kWallFaceZ - 0.1f) << "after " << second << " s";
    const glm::vec3 toBody =
        glm::normalize(body + glm::vec3(0, content::kDeathCameraLookHeight, 0) - view.position());
    EXPECT_NEAR(glm::dot(view.forward(), toBody), 1.0f, 1e-4f);
    s.Run(1.0);
  }
}

}  // namespace
