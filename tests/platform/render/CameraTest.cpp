// The camera's view on screens of every shape: the vertical field of view holds until the view
// across would pass its limit, then narrows; rays and projections agree with what is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {

float Across(float verticalDegrees, float aspect) {
  return glm::degrees(2.0f * std::atan(std::tan(glm::radians(verticalDegrees) * 0.5f) * aspect));
}

TEST(Camera, NarrowsInHeightWhereTheViewAcrossWouldPassItsLimit) {
  engine::Engine world{1};
  auto& input = world.AddSystem(std::make_unique<engine::Input>());
  auto& camera = world.CreateObject("cam").AddComponent<engine::Camera>();
  camera.fieldOfView = 55.0f;
  camera.maxHorizontalFieldOfView = 90.0f;
  struct Case {
    glm::ivec2 screen;
    float vertical;  // degrees
  };
  // 4:3 and 16:9 keep 55 high (about 69 and 88 across); 19.5:9 would be 100 across.
  const Case cases[] = {{{1024, 768}, 55.0f}, {{1920, 1080}, 55.0f}, {{2340, 1080}, 49.55f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    input.SetScreenSize(c.screen);
    EXPECT_NEAR(camera.verticalFieldOfView(), c.vertical, 0.05f);
    EXPECT_LE(Across(camera.verticalFieldOfView(), camera.aspect()), 90.0f + 1e-3f);
    // The ray through the right edge's middle leaves at half the view across.
    const engine::Ray edge = camera.ViewportPointToRay({1.0f, 0.5f});
    const float half = Across(camera.verticalFieldOfView(), camera.aspect()) * 0.5f;
    EXPECT_NEAR(glm::degrees(std::acos(edge.direction.z)), half, 0.05f);
    // And a point on it lands on that edge.
    EXPECT_NEAR(camera.WorldToScreenPoint(edge.GetPoint(10.0f)).x, c.screen.x, 0.5f);
  }
  camera.maxHorizontalFieldOfView = 0.0f;
  EXPECT_FLOAT_EQ(camera.verticalFieldOfView(), 55.0f) << "no limit, no narrowing";
}

// Labels are placed with WorldToScreenPoint, meshes drawn with the view and projection
// matrices: a turned camera must put a point at the same pixel both ways, and the depth is
// the distance ahead along the view.
TEST(Camera, ProjectsPointsWhereTheDrawingMatricesPutThem) {
  engine::Engine world{1};
  auto& input = world.AddSystem(std::make_unique<engine::Input>());
  input.SetScreenSize({1280, 720});
  auto& camera = world.CreateObject("cam").AddComponent<engine::Camera>();
  camera.transform().SetPosition({3.0f, 8.0f, -6.0f});
  camera.transform().SetRotation(engine::Euler({35.0f, -20.0f, 5.0f}));
  const glm::vec3 points[] = {{0.0f, 0.0f, 0.0f}, {4.0f, 1.5f, 2.0f}, {-3.0f, 0.0f, 9.0f}};
  // A zoom between two projections must reach the labels too.
  for (const float fieldOfView : {50.0f, 70.0f}) {
    camera.fieldOfView = fieldOfView;
    for (const glm::vec3& p : points) {
      SCOPED_TRACE(std::to_string(fieldOfView) + " degrees high; " + std::to_string(p.x) + "," +
                   std::to_string(p.y) + "," + std::to_string(p.z));
      const glm::vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * glm::vec4(p, 1.0f);
      const glm::vec2 drawn = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(1280, 720);
      const glm::vec3 screen = camera.WorldToScreenPoint(p);
      EXPECT_NEAR(screen.x, drawn.x, 0.01f);
      EXPECT_NEAR(screen.y, drawn.y, 0.01f);
      EXPECT_NEAR(screen.z,
                  glm::dot(p - camera.transform().position(), camera.transform().forward()), 1e-4f);
    }
  }
}

}  // namespace
