/*
 * Checks the book of defeated monsters by opening it in a small scene and reading the text, icon
 * and tint of each line through its WantedDisplay. Kill counts enter through DataManager and reach
 * the lines only when a closed book is opened, so the tests close and reopen it to see a change.
 * Lines are indexed by monster kind throughout. The last test needs no scene and compares the
 * kinds' pictures with each other.
 */
#include "records/DeadNoteManager.h"

#include <string>

#include <gtest/gtest.h>

#include "content/battle/MonsterBookIcons.h"
#include "content/characters/MonsterKinds.h"
#include "match/DataManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "records/RecordsTestScene.h"
#include "records/WantedDisplay.h"

namespace {

using recordstest::RecordsTestScene;

const std::string kNone = "击败: 0";

WantedDisplay& Display(engine::SceneObject* line) {
  return *line->GetComponent<WantedDisplay>();
}

TEST(DeadNoteManager, FirstOpeningListsEveryKindUndefeatedInKindOrder) {
  RecordsTestScene s;
  s.OpenBook();
  const auto lines = s.BookLines();
  // Fatal on a mismatch, because the loop below indexes the lines by kind.
  ASSERT_EQ(lines.size(), static_cast<size_t>(content::kMonsterKindCount));
  const glm::vec4 undefeated = Display(lines[0]).monsterIcon->color;
  EXPECT_NE(undefeated, DeadNoteManager::kDefeatedTint);
  for (int kind = 0; kind < content::kMonsterKindCount; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    WantedDisplay& line = Display(lines[kind]);
    EXPECT_EQ(line.killCountText->text(), kNone);
    EXPECT_EQ(line.monsterIcon->sprite, content::MonsterIcon(kind));
    EXPECT_EQ(line.monsterIcon->color, undefeated);
  }
}

TEST(DeadNoteManager, DefeatedKindShowsItsStoredCountInItsOwnColours) {
  RecordsTestScene s;
  s.OpenBook();
  const glm::vec4 undefeated = Display(s.BookLines()[0]).monsterIcon->color;
  // The argument is the kind, not a count: each call adds one kill to kind 2. This call and the
  // one after Close() together give the 2 expected below.
  DataManager::ins->SetKillValue(2);
  EXPECT_EQ(Display(s.BookLines()[2]).killCountText->text(), kNone) << "open: shown at the next";
  s.book->Close();
  DataManager::ins->SetKillValue(2);
  s.OpenBook();
  const auto lines = s.BookLines();
  for (int kind = 0; kind < content::kMonsterKindCount; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    WantedDisplay& line = Display(lines[kind]);
    EXPECT_EQ(line.killCountText->text(), kind == 2 ? "击败: 2" : kNone);
    EXPECT_EQ(line.monsterIcon->color, kind == 2 ? DeadNoteManager::kDefeatedTint : undefeated);
  }
}

TEST(DeadNoteManager, CloseButtonHidesItAndReopeningHoldsOneLinePerKind) {
  RecordsTestScene s;
  s.OpenBook();
  const glm::vec2 close =
      s.book->closeBtn->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
  // Press and release fall in separate frames, so the closing runs through the input and the
  // button, not through a direct Close().
  s.input->TouchDown(0, close);
  s.Step();
  s.input->TouchUp(0, close);
  s.Step();
  EXPECT_FALSE(s.bookPanel->activeSelf());
  s.OpenBook();
  // Lines left over from the first opening would make this twice the number of kinds.
  EXPECT_EQ(s.BookLines().size(), static_cast<size_t>(content::kMonsterKindCount));
  s.OpenBook();  // already open: nothing rebuilt
  EXPECT_EQ(s.BookLines().size(), static_cast<size_t>(content::kMonsterKindCount));
}

TEST(MonsterBookIcons, EveryKindHasAPictureOfItsOwn) {
  // Starting b at a + 1 visits each pair once. The pixels themselves are compared, not the
  // pointers, so equal copies under two kinds fail as well.
  for (int a = 0; a < content::kMonsterKindCount; ++a)
    for (int b = a + 1; b < content::kMonsterKindCount; ++b)
      EXPECT_NE(*content::MonsterIcon(a).pixels(), *content::MonsterIcon(b).pixels())
          << a << " and " << b;
}

}  // namespace
