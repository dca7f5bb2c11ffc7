#include "platform/ui/WorldPin.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace {

using uitest::UiTestScene;

TEST(WorldPin, CentresItsWidgetWhereTheCameraSeesTheTargetAndHidesItBehind) {
  UiTestScene s;
  engine::SceneObject& view = s.world.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  auto& camera = view.AddComponent<engine::Camera>();
  engine::SceneObject& target = s.world.CreateObject("Target");
  target.transform().SetPosition({1.0f, 2.0f, 10.0f});
  engine::RectTransform& rect = s.Place("label", {0.0f, 0.0f}, {100.0f, 40.0f});
  auto& text = rect.gameObject().AddComponent<engine::Text>();
  rect.gameObject().AddComponent<engine::WorldPin>().target = &target;
  s.Step();
  const glm::vec3 seen = camera.WorldToScreenPoint(target.transform().position());
  const glm::vec2 centre = rect.screenRect().center();
  EXPECT_NEAR(centre.x, seen.x, 0.5f);
  EXPECT_NEAR(centre.y, seen.y, 0.5f);
  EXPECT_TRUE(text.enabled());

  target.transform().SetPosition({1.0f, 2.0f, -10.0f});
  s.Step();
  EXPECT_FALSE(text.enabled()) << "behind the camera";
  target.transform().SetPosition({0.0f, 0.0f, 5.0f});
  s.Step();
  EXPECT_TRUE(text.enabled());
  view.SetActive(false);
  s.Step();
  EXPECT_FALSE(text.enabled()) << "no camera";
}

// The pin keeps its graphics from frame to frame: one added later, or put in the place of a
// destroyed one, is shown and hidden with the rest.
TEST(WorldPin, GraphicsAddedOrSwappedLaterFollowThePin) {
  UiTestScene s;
  engine::SceneObject& view = s.world.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  view.AddComponent<engine::Camera>();
  engine::SceneObject& target = s.world.CreateObject("Target");
  target.transform().SetPosition({0.0f, 0.0f, 10.0f});
  engine::RectTransform& rect = s.Place("label", {0.0f, 0.0f}, {100.0f, 40.0f});
  engine::SceneObject& label = rect.gameObject();
  auto& text = label.AddComponent<engine::Text>();
  label.AddComponent<engine::WorldPin>().target = &target;
  s.Step();
  auto& icon = label.AddComponent<engine::Image>();
  engine::Destroy(text);
  s.Step();
  auto& caption = label.AddComponent<engine::Text>();
  target.transform().SetPosition({0.0f, 0.0f, -10.0f});
  s.Step();
  EXPECT_FALSE(icon.enabled());
  EXPECT_FALSE(caption.enabled());
  target.transform().SetPosition({0.0f, 0.0f, 10.0f});
  s.Step();
  EXPECT_TRUE(icon.enabled());
  EXPECT_TRUE(caption.enabled());
}

}  // namespace
