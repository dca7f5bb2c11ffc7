#include "platform/ui/WorldPin.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"

namespace {

using uitest::UiTestScene;

// The main camera, at the origin looking along +Z as a new camera does.
engine::Camera& AddMainCamera(UiTestScene& s) {
  engine::SceneObject& view = s.world.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  return view.AddComponent<engine::Camera>();
}

engine::SceneObject& AddTarget(UiTestScene& s, glm::vec3 at) {
  engine::SceneObject& target = s.world.CreateObject("Target");
  target.transform().SetPosition(at);
  return target;
}

TEST(WorldPin, CentresItsWidgetWhereTheCameraSeesTheTargetAndHidesItBehind) {
  UiTestScene s;
  auto& camera = AddMainCamera(s);
  engine::SceneObject& target = AddTarget(s, {1.0f, 2.0f, 10.0f});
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
  camera.gameObject().SetActive(false);
  s.Step();
  EXPECT_FALSE(text.enabled()) << "no camera";
}

// The pin keeps its graphics from frame to frame: one added later, or put in the place of a
// destroyed one, is shown and hidden with the rest.
TEST(WorldPin, GraphicsAddedOrSwappedLaterFollowThePin) {
  UiTestScene s;
  AddMainCamera(s);
  engine::SceneObject& target = AddTarget(s, {0.0f, 0.0f, 10.0f});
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

// The pin lays its widget out in the units of the canvas it is under: moved under another canvas
// of another scale or deeper below one it stays on the target, and it takes the screen's own
// units once its canvas is gone.
TEST(WorldPin, FollowsTheCanvasItIsMovedUnder) {
  UiTestScene s;
  auto& camera = AddMainCamera(s);
  engine::SceneObject& target = AddTarget(s, {1.0f, 2.0f, 10.0f});
  engine::SceneObject& half = s.world.CreateObject("half");
  auto& halfCanvas = half.AddComponent<engine::Canvas>();
  halfCanvas.referenceResolution = {960.0f, 540.0f};  // two pixels a unit on 1920 x 1080
  engine::SceneObject& group = s.world.CreateObject("group", &half);
  group.AddComponent<engine::RectTransform>().Stretch();
  engine::RectTransform& rect = s.Place("label", {0.0f, 0.0f}, {100.0f, 40.0f});
  rect.gameObject().AddComponent<engine::WorldPin>().target = &target;
  const glm::vec3 seen = camera.WorldToScreenPoint(target.transform().position());
  auto onTarget = [&](const char* where) {
    s.Step();
    const glm::vec2 centre = rect.screenRect().center();
    EXPECT_NEAR(centre.x, seen.x, 0.5f) << where;
    EXPECT_NEAR(centre.y, seen.y, 0.5f) << where;
  };
  onTarget("under the screen's canvas");
  rect.gameObject().SetParent(&half, false);
  onTarget("under the half-scale canvas");
  rect.gameObject().SetParent(s.canvasObject, false);
  onTarget("back under the screen's canvas");
  rect.gameObject().SetParent(&group, false);
  onTarget("below a group of the half-scale canvas");
  // With no canvas left the group lays out in the gone canvas's own box, so only the units
  // tell: those of the reference screen, one pixel each.
  engine::Destroy(halfCanvas);
  s.Step(2);
  EXPECT_NEAR(rect.anchoredPosition.x, seen.x, 0.5f) << "its canvas gone";
  EXPECT_NEAR(rect.anchoredPosition.y, seen.y, 0.5f) << "its canvas gone";
}

}  // namespace
