// Notices: shown at once, hidden by the oldest pending 3-second routine.
#include "match/NofityManager.h"

#include <gtest/gtest.h>

#include "match/MatchTestScene.h"
#include "platform/ui/Text.h"

namespace {

using matchtest::MatchTestScene;

class NoticeScene : public MatchTestScene {
 public:
  NoticeScene() {
    engine::SceneObject& host = world.CreateObject("notices");
    popup = &world.CreateObject("nofityPopup", &host);
    label = &popup->AddComponent<engine::Text>();
    // Hidden before the first step, so a visible popup later on is the work of Display.
    popup->SetActive(false);
    notices = &host.AddComponent<NofityManager>();
    notices->nofityPopup = popup;
    notices->textNofity = label;
    Step();
  }
  engine::SceneObject* popup = nullptr;
  engine::Text* label = nullptr;
  NofityManager* notices = nullptr;
};

TEST(NofityManager, ShowsTheTextAndHidesThreeSecondsLater) {
  NoticeScene s;
  EXPECT_EQ(NofityManager::ins.get(), s.notices);
  s.notices->Display("Ad Not Available");
  EXPECT_TRUE(s.popup->activeSelf());
  EXPECT_EQ(s.label->text(), "Ad Not Available");
  // The checks at 2.9 and 3.1 seconds bracket the 3-second limit without depending on the exact
  // frame.
  s.Run(2.9);
  EXPECT_TRUE(s.popup->activeSelf());
  s.Run(0.2);
  EXPECT_FALSE(s.popup->activeSelf());
}

TEST(NofityManager, SecondNoticeHidesWithTheFirstOnesRoutine) {
  NoticeScene s;
  s.notices->Display("first");
  s.Run(2.0);
  s.notices->Display("second");
  EXPECT_EQ(s.label->text(), "second");
  // This is 3.05 seconds after the first notice but only 1.05 after the second, so the second is
  // cut short.
  s.Run(1.05);
  EXPECT_FALSE(s.popup->activeSelf()) << "hidden 3 s after the first call";
  // By 5.05 seconds the second notice's own routine has come due as well, and it leaves the hidden
  // popup hidden.
  s.Run(2.0);
  EXPECT_FALSE(s.popup->activeSelf());
}

}  // namespace
