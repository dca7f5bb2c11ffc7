// The first-play tutorial over the stored progress: joystick hint, a 3-second wait, drag hint,
// then the shop one second after the drag area is touched; touches out of turn change nothing.
#include "player/TutorialManager.h"

#include <gtest/gtest.h>

#include "player/TouchTestScene.h"

namespace {

using touchtest::kDragCentre;
using touchtest::kFrame;
using touchtest::kJoystickCentre;
using touchtest::TouchTestScene;

constexpr int kDismissSound = TutorialManager::kDismissSound;

TEST(TutorialManager, JoystickThenAWaitThenTheDragAreaLeadToTheShop) {
  TouchTestScene s(0);
  s.Step();
  EXPECT_TRUE(s.Shown(*s.hints[0]));
  EXPECT_FALSE(s.Shown(*s.hints[1]));
  s.Tap(kDragCentre);
  EXPECT_EQ(s.Progress(), 0) << "the drag area before its turn";
  EXPECT_TRUE(s.Shown(*s.hints[0]));

  s.Tap(kJoystickCentre);
  EXPECT_EQ(s.Progress(), 1);
  EXPECT_EQ(s.TimesPlayed(kDismissSound), 1);
  EXPECT_FALSE(s.Shown(*s.hints[0]));
  EXPECT_FALSE(s.Shown(s.tutorial->gameObject()));

  s.Run(1.0);
  s.Tap(kDragCentre);  // during the wait
  EXPECT_EQ(s.Progress(), 1);
  EXPECT_EQ(s.TimesPlayed(kDismissSound), 1);
  // Each tap ends a frame after its press: the wait began 3 frames before the 1-second pause.
  s.Run(DynamicJoystick::kNextStepDelay - 1.0 - 5 * kFrame);
  EXPECT_FALSE(s.Shown(*s.hints[1])) << "the wait is not over yet";
  s.Run(3 * kFrame);
  EXPECT_EQ(s.Progress(), 2);
  EXPECT_TRUE(s.Shown(*s.hints[1]));
  s.Tap(kJoystickCentre);
  EXPECT_EQ(s.Progress(), 2) << "the joystick's turn is over";

  s.Tap(kDragCentre);
  EXPECT_EQ(s.Progress(), 3);
  EXPECT_EQ(s.TimesPlayed(kDismissSound), 2);
  EXPECT_FALSE(s.Shown(*s.hints[1]));
  s.Run(UIManager::kShopDelay - 3 * kFrame);
  EXPECT_FALSE(s.ShopOpen());
  s.Run(2 * kFrame);
  EXPECT_TRUE(s.ShopOpen());
}

TEST(TutorialManager, HidingTheJoystickAbandonsTheWaitAndTheHooksStayQuiet) {
  TouchTestScene s(0);
  s.Step();
  s.Tap(kJoystickCentre);
  s.Run(1.0);
  s.joystick->gameObject().SetActive(false);
  s.Run(DynamicJoystick::kNextStepDelay);
  s.joystick->gameObject().SetActive(true);
  EXPECT_EQ(s.Progress(), 1);
  EXPECT_FALSE(s.Shown(*s.hints[1]));
  s.Tap(kJoystickCentre);
  s.Tap(kDragCentre);
  s.Run(DynamicJoystick::kNextStepDelay + UIManager::kShopDelay);
  EXPECT_EQ(s.Progress(), 1);
  EXPECT_EQ(s.TimesPlayed(kDismissSound), 1);
  EXPECT_FALSE(s.ShopOpen());
}

// A battle started with the tutorial under way or done runs its flow at once; no touch moves
// the progress or opens the shop a second time, not even at 2, when the app was closed with the
// drag hint up.
TEST(TutorialManager, LaterBattlesOpenTheShopOnceAndTouchesChangeNothing) {
  for (int progress : {1, 2, 3}) {
    SCOPED_TRACE("FRISTPLAY " + std::to_string(progress));
    TouchTestScene s(progress);
    s.Run(UIManager::kShopDelay + kFrame);
    ASSERT_TRUE(s.ShopOpen());
    s.shop->SetActive(false);  // claimed
    s.Tap(kJoystickCentre);
    s.Tap(kDragCentre);
    s.Run(DynamicJoystick::kNextStepDelay + UIManager::kShopDelay + kFrame);
    EXPECT_EQ(s.Progress(), progress);
    EXPECT_FALSE(s.ShopOpen());
    EXPECT_FALSE(s.Shown(*s.hints[0]));
    EXPECT_FALSE(s.Shown(*s.hints[1]));
    EXPECT_EQ(s.TimesPlayed(kDismissSound), 0);
  }
}

TEST(TutorialManager, AStepWithoutAHintIsLoggedAndShowsOnlyTheTutorial) {
  TouchTestScene s(3);
  s.Step();
  s.tutorial->ActiveStep(2);
  EXPECT_TRUE(s.Shown(s.tutorial->gameObject()));
  s.tutorial->DeactiveStep(-1);
  EXPECT_FALSE(s.Shown(s.tutorial->gameObject()));
  int logged = 0;
  for (const auto& e : s.sink.events)
    logged += e.kind == "log" && e.fields.find("no hint for step") != std::string::npos;
  EXPECT_EQ(logged, 2);
}

}  // namespace
