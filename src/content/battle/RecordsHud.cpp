/*
 * Builds the HUD parts that show records: the leaderboard, the kill feed and the monster book.
 * Each public builder lays out a grid with Column, adds the component that runs the part and hands
 * it pointers to the objects it works on. Leaderboard rows and book entries are passed on as
 * prefabs with a build function, while the feed's lines are created at once and start hidden. Row,
 * feed and book texts start empty, and this code only prepares their place and look.
 */
#include "content/battle/RecordsHud.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "content/battle/MonsterBookIcons.h"
#include "content/characters/MonsterKinds.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "records/DeadNoteManager.h"
#include "records/KillStatus.h"
#include "records/KillStatusLine.h"
#include "records/Leaderboard.h"
#include "records/LeaderboardLine.h"
#include "records/WantedDisplay.h"

namespace content {
namespace {

using engine::SceneObject;
using glm::vec2;
using glm::vec4;

// Canvas units (1920 x 1080 reference). The board sits under the two counters at the top left;
// a row is tall enough to read a name at a glance, and 16 rows (a squad and more) still fit
// above the joystick's corner.
constexpr float kMargin = 40.0f;
constexpr float kBoardTop = 270.0f;  // below the monster and fighter counters
// Sixteen rows take 16 * 44 + 15 * 4 = 764 units, so from kBoardTop the board ends at 1034 of the
// 1080 units. A change to the height, the gap or the top has to keep this sum in range.
constexpr vec2 kRowSize{420.0f, 44.0f};
constexpr float kRowGap = 4.0f;
constexpr int kRowFont = 28;
constexpr float kRowCorner = 12.0f;
constexpr float kRankWidth = 56.0f;
constexpr float kKillsWidth = 70.0f;
// The feed runs under the round buttons at the top right, clear of the advert buttons.
constexpr float kFeedTop = 190.0f;
constexpr vec2 kFeedLineSize{420.0f, 48.0f};
constexpr float kFeedGap = 6.0f;
constexpr int kFeedFont = 30;
constexpr float kFeedIcon = 38.0f;
// The book: two rows of five kinds in its 1100 x 700 panel, below its title.
constexpr int kBookColumns = 5;
// Five columns take 5 * 190 + 4 * 20 = 1030 of the panel's 1100 units. Two rows take 2 * 230 + 30
// = 490, which ends at 660 of 700 when started 170 below the top.
constexpr vec2 kBookCell{190.0f, 230.0f};
constexpr vec2 kBookSpacing{20.0f, 30.0f};
constexpr float kBookIcon = 150.0f;
constexpr int kBookFont = 30;
constexpr vec2 kCloseSize{90.0f, 90.0f};

// The player's row glows amber behind its yellow texts; the others keep to the HUD's dark panel.
const vec4 kPlayerRowColour{0.45f, 0.32f, 0.05f, 0.9f};
const vec4 kOtherRowColour{0.08f, 0.09f, 0.12f, 0.8f};
const vec4 kRankColour{0.75f, 0.78f, 0.85f, 1.0f};
const vec4 kFeedColour{0.55f, 0.08f, 0.06f, 0.8f};
const vec4 kSkullColour{1.0f, 1.0f, 1.0f, 1.0f};
// An undefeated kind shows as a dark shadow of itself; a defeated one in its own colours.
const vec4 kUndefeatedTint{0.22f, 0.22f, 0.25f, 1.0f};
const vec4 kCloseColour{0.7f, 0.2f, 0.2f, 1.0f};

// The HUD's rounded panel in a colour of its own, so two rows can differ by picture alone.
engine::Sprite TintedPanel(const std::string& name, vec4 colour) {
  const engine::Sprite& white = PanelSprite();
  // Works on a copy, because the white panel is shared by the other panels and buttons.
  std::vector<std::uint8_t> rgba = *white.pixels();
  // Scales alpha along with the colour, so the clear corners stay clear. For the player's row,
  // white becomes red 255 * 0.45 = 114 and alpha 255 * 0.9 = 229, with fractions cut off.
  for (size_t i = 0; i < rgba.size(); i += 4)
    for (size_t c = 0; c < 4; ++c)
      rgba[i + c] = static_cast<std::uint8_t>(rgba[i + c] * colour[static_cast<int>(c)]);
  // The border goes along with the pixels; without it the rounded corners would stretch with the
  // row.
  return engine::Sprite(name, white.width(), white.height(), std::move(rgba), white.border());
}

const engine::Sprite& PlayerRowSprite() {
  static const engine::Sprite kSprite = TintedPanel("row-player", kPlayerRowColour);
  return kSprite;
}
const engine::Sprite& OtherRowSprite() {
  static const engine::Sprite kSprite = TintedPanel("row-other", kOtherRowColour);
  return kSprite;
}

// Anchored at the middle of the row's left edge, so x is the label's left side. The three columns
// run 0 to 56, 56 to 350 and 350 to 420.
engine::Text& RowLabel(SceneObject& row, const char* name, float x, float width,
                       engine::TextAnchor alignment) {
  auto& label = Label(row, name, "", kRowFont, {0.0f, 0.5f}, {x, 0.0f}, {width, kRowSize.y});
  label.alignment = alignment;
  return label;
}

// Returns a row without a parent, owned by the caller. The pointers stored in LeaderboardLine lead
// to parts of this same row, so they must not be used after it is gone.
std::unique_ptr<SceneObject> BuildRow() {
  auto row = SceneObject::Make("LeaderboardLine");
  engine::RectTransform::Require(*row).sizeDelta = kRowSize;
  auto& bg = row->AddComponent<engine::Image>();
  bg.raycastTarget = false;
  // Sets 12-unit corners in place of Panel's 18, which suits a row only 44 units high. Both row
  // sprites carry PanelSprite's border, so one scale fits either.
  bg.borderScale = kRowCorner / PanelSprite().border().x;
  auto& line = row->AddComponent<LeaderboardLine>();
  line.bg = &bg;
  line.bgPlayer = PlayerRowSprite();
  line.bgOtherPlayer = OtherRowSprite();
  line.rank = &RowLabel(*row, "rank", 0.0f, kRankWidth, engine::TextAnchor::MiddleCenter);
  line.rank->color = kRankColour;
  line.namePlayer = &RowLabel(*row, "namePlayer", kRankWidth, kRowSize.x - kRankWidth - kKillsWidth,
                              engine::TextAnchor::MiddleLeft);
  line.killCount = &RowLabel(*row, "killCount", kRowSize.x - kKillsWidth, kKillsWidth,
                             engine::TextAnchor::MiddleCenter);
  return row;
}

// Computes the width from the cells and the gaps between them, one gap fewer than columns, so
// columns must be at least 1. A single column is just as wide as its cell.
engine::GridLayoutGroup& Column(SceneObject& parent, const std::string& name, vec2 anchor,
                                vec2 position, vec2 cell, vec2 spacing, int columns) {
  const float width = cell.x * columns + spacing.x * (columns - 1);
  auto& rect = Rect(parent, name, anchor, position, {width, 0.0f});
  auto& grid = rect.gameObject().AddComponent<engine::GridLayoutGroup>();
  grid.cellSize = cell;
  grid.spacing = spacing;
  grid.columns = columns;
  return grid;
}

// The index only makes the name unique. The position passed to Panel is a mere start value, since
// the line is a child of the grid.
KillStatusLine& FeedLine(SceneObject& column, int index) {
  auto& rect = Panel(column, "killStatusLine" + std::to_string(index), {0.0f, 1.0f}, {0.0f, 0.0f},
                     kFeedLineSize, kFeedColour);
  SceneObject& object = rect.gameObject();
  object.GetComponent<engine::Image>()->raycastTarget = false;
  auto& line = object.AddComponent<KillStatusLine>();
  line.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
  line.canvasGroup->blocksRaycasts = false;
  Icon(object, "skull", {0.0f, 0.5f}, {8.0f, 0.0f}, kFeedIcon, IconShape::Skull, kSkullColour);
  // The text starts at 58, clear of the skull that spans 8 to 46, and is 420 - 38 - 30 = 352 wide,
  // which leaves 10 units at the right end.
  line.textName = &Label(object, "textName", "", kFeedFont, {0.0f, 0.5f}, {kFeedIcon + 20.0f, 0.0f},
                         {kFeedLineSize.x - kFeedIcon - 30.0f, 44.0f});
  line.textName->alignment = engine::TextAnchor::MiddleLeft;
  // Hidden until a kill shows on it.
  object.SetActive(false);
  return line;
}

// The 150-unit picture hangs from the top of the 230-unit cell and the count stands 20 above the
// bottom, 50 high, so 10 units remain between them. Like a leaderboard row, the entry is handed
// over without a parent.
std::unique_ptr<SceneObject> BuildBookLine() {
  auto line = SceneObject::Make("WantedDisplay");
  engine::RectTransform::Require(*line).sizeDelta = kBookCell;
  auto& display = line->AddComponent<WantedDisplay>();
  auto& icon = Rect(*line, "monsterIcon", {0.5f, 1.0f}, {0.0f, 0.0f}, vec2(kBookIcon));
  auto& image = icon.gameObject().AddComponent<engine::Image>();
  // Each entry starts as undefeated, with no picture set yet.
  image.color = kUndefeatedTint;
  image.raycastTarget = false;
  display.monsterIcon = &image;
  display.killCountText = &Label(*line, "killCountText", "", kBookFont, {0.5f, 0.0f}, {0.0f, 20.0f},
                                 {kBookCell.x, 50.0f});
  return line;
}

}  // namespace

void BuildLeaderboard(SceneObject& canvas) {
  auto& column = Column(canvas, "Leaderboard", {0.0f, 1.0f}, {kMargin, -kBoardTop}, kRowSize,
                        {0.0f, kRowGap}, 1);
  auto& board = column.gameObject().AddComponent<Leaderboard>();
  // The grid object holds the Leaderboard component and is also the place given to it for its
  // rows.
  board.pos = &column.gameObject();
  board.prebfabsLine = engine::Prefab("LeaderboardLine", [] { return BuildRow(); });
}

void BuildKillFeed(SceneObject& canvas) {
  auto& column = Column(canvas, "KillStatus", {1.0f, 1.0f}, {-kMargin, -kFeedTop}, kFeedLineSize,
                        {0.0f, kFeedGap}, 1);
  auto& feed = column.gameObject().AddComponent<KillStatus>();
  // The number of lines comes from KillStatus itself, so the list cannot drift from the count
  // declared there.
  for (int i = 0; i < KillStatus::kLinesUsed; ++i)
    feed.lines.push_back(&FeedLine(column.gameObject(), i));
}

void BuildMonsterBook(SceneObject& bookPanel) {
  auto& book = bookPanel.AddComponent<DeadNoteManager>();
  auto& grid = Column(bookPanel, "contentPos", {0.5f, 1.0f}, {0.0f, -170.0f}, kBookCell,
                      kBookSpacing, kBookColumns);
  book.contentPos = &grid.gameObject();
  book.monsterPrefabs = engine::Prefab("WantedDisplay", [] { return BuildBookLine(); });
  // A child of the panel, not of the grid, where it would take up a cell among the monsters.
  book.closeBtn = &TextButton(bookPanel, "closeBtn", {1.0f, 1.0f}, {-30.0f, -30.0f}, kCloseSize,
                              "X", kCloseColour);
  // Relies on the MonsterID values running from 0 without gaps in the order of the kinds, as the
  // same number picks both the id and the picture.
  for (int kind = 0; kind < kMonsterKindCount; ++kind)
    book.deadNoteMonsters.push_back({static_cast<MonsterID>(kind), MonsterIcon(kind)});
}

}  // namespace content
