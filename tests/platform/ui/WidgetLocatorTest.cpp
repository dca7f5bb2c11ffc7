// Scripts address widgets by name and index among the active ones, in hierarchy order.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/WidgetLocator.h"

namespace uitest {
namespace {

TEST(WidgetLocator, CountsOnlyActiveWidgetsOfThatNameInHierarchyOrder) {
  UiTestScene scene;
  engine::RectTransform& panel = scene.Place("panel", {960, 540}, {800, 600});
  scene.Place("btn", {100, 100}, {50, 50});
  engine::RectTransform& hidden = scene.Place("btn", {200, 100}, {50, 50});
  scene.Place("btn", {300, 100}, {50, 50}, &panel.gameObject());
  scene.world.CreateObject("btn");  // no rectangle: not a widget
  hidden.gameObject().SetActive(false);
  scene.Step();

  const engine::Engine& world = scene.world;
  const auto& inPanel = *panel.gameObject().children()[0]->GetComponent<engine::RectTransform>();
  // Depth first: the panel's child comes before the panel's later siblings.
  EXPECT_EQ(engine::WidgetLocator::Centre(world, "btn", 0),
            std::optional(UiTestScene::Centre(inPanel)));
  EXPECT_EQ(engine::WidgetLocator::Centre(world, "btn", 1), std::optional(glm::vec2(100, 100)));
  EXPECT_FALSE(engine::WidgetLocator::Centre(world, "btn", 2));
  EXPECT_FALSE(engine::WidgetLocator::Centre(world, "btn", -1));
  EXPECT_FALSE(engine::WidgetLocator::Centre(world, "nothing", 0));
}

}  // namespace
}  // namespace uitest
