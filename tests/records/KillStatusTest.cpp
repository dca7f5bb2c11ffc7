/*
 * Drives the kill feed by announcing names and reading its three lines back. Each announcement
 * takes the next line in turn, shows it at full opacity and starts its fade; the line switches
 * itself off at the end.
 */
#include "records/KillStatus.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "records/KillStatusLine.h"
#include "records/RecordsTestScene.h"

namespace {

using recordstest::RecordsTestScene;

KillStatusLine& Line(const RecordsTestScene& s, int i) {
  return *s.feed().lines.at(static_cast<size_t>(i));
}

TEST(KillStatus, LinesStartHiddenAndKillsTakeThemInTurn) {
  RecordsTestScene s;
  ASSERT_EQ(s.feed().lines.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Line(s, i).gameObject().activeSelf());

  s.feed().ActiveLine("You");
  s.Step(30);  // half a second: line 0 is fading
  s.feed().ActiveLine("Viper #417");
  s.feed().ActiveLine("Ghostwalker #2");
  EXPECT_EQ(Line(s, 0).textName->text(), "You");
  EXPECT_EQ(Line(s, 1).textName->text(), "Viper #417");
  EXPECT_EQ(Line(s, 2).textName->text(), "Ghostwalker #2");
  EXPECT_LT(Line(s, 0).canvasGroup->alpha(), 1.0f);

  s.feed().ActiveLine("Soulshard #998");
  EXPECT_EQ(s.feed().count, 1);
  EXPECT_EQ(Line(s, 0).textName->text(), "Soulshard #998");
  EXPECT_FLOAT_EQ(Line(s, 0).canvasGroup->alpha(), 1.0f) << "restarted at full opacity";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Line(s, i).gameObject().activeSelf());
}

TEST(KillStatus, LineFadesOverTwoSecondsThenSwitchesOff) {
  RecordsTestScene s;
  s.feed().ActiveLine("You");
  KillStatusLine& line = Line(s, 0);
  s.Run(1.0);
  EXPECT_NEAR(line.canvasGroup->alpha(), 0.5f, 0.02f);
  // Brackets the two-second end: still on at 1.95 seconds, off by 2.05.
  s.Run(0.95);
  EXPECT_TRUE(line.gameObject().activeSelf());
  s.Run(0.1);
  EXPECT_FALSE(line.gameObject().activeSelf());
}

}  // namespace
