/*
 * Builds the battle's canvas and wires it up by storing the addresses of its widgets in the public
 * fields of UIManager and NofityManager. BuildBattleHud creates the canvas and both components
 * first, because the helpers it then runs need them as arguments. Helpers add their widgets under
 * the canvas, and the order of the calls is the drawing order from back to front: the red flash,
 * the bar and counters, the buttons, the popups and last the notice. Widgets that show only at
 * times start out either inactive or with an alpha of 0.
 */
#include "content/battle/BattleHud.h"

#include <string>

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "content/battle/RecordsHud.h"
#include "match/NofityManager.h"
#include "match/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

// Canvas units (1920 x 1080 reference): thumbs reach the corners, so the counters sit top-left,
// the fighter's own numbers at the bottom and the buttons down the right edge.
constexpr float kMargin = 40.0f;
// Offsets are worked out from this height too: the second counter sits one height plus 20 below
// the first, and the out-of-ammo line one height plus 30 above the margin.
constexpr vec2 kCounterSize{220.0f, 70.0f};
// The width also places the book button beside the gear, so a wider button moves its neighbour
// along.
constexpr vec2 kRoundButton{110.0f, 110.0f};
// Wide enough for the longest caption, "+100 AMMO", at the button font.
constexpr vec2 kAdvertButton{240.0f, 90.0f};
// Large enough to find at a glance on a phone, small enough not to hide the monster aimed at.
constexpr float kCrossHairSize = 56.0f;
constexpr vec2 kHealthBarSize{640.0f, 34.0f};
// The ready and win popups give their label this same size, so the text is centred over the whole
// popup.
constexpr vec2 kPopupSize{720.0f, 260.0f};
constexpr vec2 kPanelSize{1100.0f, 700.0f};
constexpr int kCounterFont = 44;
constexpr int kCountdownFont = 120;
constexpr int kTitleFont = 64;
// The red flash's strongest tint: strong enough to feel, still see-through.
constexpr float kRedViewOpacity = 0.4f;

// Colours are red, green, blue and opacity, each from 0 to 1. Popups share this one with the
// counters.
const vec4 kPanelColour{0.08f, 0.09f, 0.12f, 0.85f};
const vec4 kButtonColour{0.20f, 0.45f, 0.85f, 1.0f};
const vec4 kAdvertColour{0.95f, 0.65f, 0.15f, 1.0f};
const vec4 kBarBack{0.15f, 0.15f, 0.15f, 0.9f};
const vec4 kBarFill{0.85f, 0.15f, 0.12f, 1.0f};
const vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
const vec4 kCrossHairColour{1.0f, 1.0f, 1.0f, 0.85f};
const vec4 kWarning{1.0f, 0.35f, 0.25f, 1.0f};

// Offsets count from the canvas's top-left corner with y pointing up, so moving down the screen
// takes a negative y.
void BuildCounters(engine::SceneObject& canvas, UIManager& ui) {
  const vec2 topLeft{0.0f, 1.0f};
  auto& monsters =
      Panel(canvas, "MonsterCounter", topLeft, {kMargin, -kMargin}, kCounterSize, kPanelColour);
  Icon(monsters.gameObject(), "MonsterIcon", {0.0f, 0.5f}, {40.0f, 0.0f}, 50.0f, IconShape::Skull,
       kWarning);
  // The "0" is only starting text; the stored pointer is how later counts reach the label.
  ui.monsterCountText = &Label(monsters.gameObject(), "monsterCountText", "0", kCounterFont,
                               {0.5f, 0.5f}, {30.0f, 0.0f}, {140.0f, 60.0f});
  // The y offset is -40 - 70 - 20 = -130, which leaves a gap of 20 under the monster counter.
  auto& fighters = Panel(canvas, "FighterCounter", topLeft,
                         {kMargin, -kMargin - kCounterSize.y - 20.0f}, kCounterSize, kPanelColour);
  Icon(fighters.gameObject(), "FighterIcon", {0.0f, 0.5f}, {40.0f, 0.0f}, 50.0f, IconShape::Person,
       kButtonColour);
  ui.playerCountText = &Label(fighters.gameObject(), "playerCountText", "0", kCounterFont,
                              {0.5f, 0.5f}, {30.0f, 0.0f}, {140.0f, 60.0f});
}

// Health goes in the bottom-left corner and ammo in the bottom-right, so the ammo panel's x offset
// is negative to bring it inward. The numbers "100" and "50" are literals, not read from the
// fighter.
void BuildFighterNumbers(engine::SceneObject& canvas, UIManager& ui) {
  auto& health =
      Panel(canvas, "HealthPanel", {0.0f, 0.0f}, {kMargin, kMargin}, kCounterSize, kPanelColour);
  Icon(health.gameObject(), "HeartIcon", {0.0f, 0.5f}, {40.0f, 0.0f}, 50.0f, IconShape::Heart,
       kBarFill);
  ui.heathPlayer = &Label(health.gameObject(), "heathPlayer", "100", kCounterFont, {0.5f, 0.5f},
                          {30.0f, 0.0f}, {140.0f, 60.0f});
  auto& ammo =
      Panel(canvas, "AmmoPanel", {1.0f, 0.0f}, {-kMargin, kMargin}, kCounterSize, kPanelColour);
  Icon(ammo.gameObject(), "AmmoIcon", {0.0f, 0.5f}, {40.0f, 0.0f}, 50.0f, IconShape::Bullet, kGold);
  ui.bulletCount = &Label(ammo.gameObject(), "bulletCount", "50", kCounterFont, {0.5f, 0.5f},
                          {30.0f, 0.0f}, {140.0f, 60.0f});
  // The offset comes to (-150, 140): 150 is the margin plus half a counter's width, which lines
  // the warning up with the ammo panel, and 140 lifts it clear of the panel's top.
  auto& warning = Label(canvas, "warningBullet", "OUT OF AMMO", kCounterFont, {1.0f, 0.0f},
                        {-kMargin - 110.0f, kMargin + kCounterSize.y + 30.0f}, {400.0f, 60.0f});
  warning.color = kWarning;
  // The field takes the whole object rather than the label, so the warning is shown and hidden
  // with SetActive.
  ui.warningBullet = &warning.gameObject();
  warning.gameObject().SetActive(false);
}

void BuildTargetBar(engine::SceneObject& canvas, UIManager& ui) {
  // The rect is 60 taller than the slider, 640 by 94 in all.
  auto& bar = Rect(canvas, "healthBar", {0.5f, 1.0f}, {0.0f, -kMargin - 30.0f},
                   kHealthBarSize + vec2(0.0f, 60.0f));
  auto& group = bar.gameObject().AddComponent<engine::CanvasGroup>();
  // The bar is hidden through its alpha and its object stays active, unlike the popups. Since an
  // invisible group is still there, it is also told not to block pointers.
  group.SetAlpha(0.0f);
  group.blocksRaycasts = false;
  ui.healthBar = &group;
  ui.sliderHeath =
      &HealthSlider(bar.gameObject(), "sliderHeath", kHealthBarSize, kBarBack, kBarFill);
  // Added after the slider so that the percentage draws on top of the bar's fill.
  ui.heathPercent = &Label(bar.gameObject(), "heathPercent", "100%", 30, {0.5f, 0.5f}, {0.0f, 0.0f},
                           {200.0f, 40.0f});
}

void BuildButtons(engine::SceneObject& canvas, UIManager& ui) {
  const vec2 topRight{1.0f, 1.0f};
  ui.settingBtn = &RoundButton(canvas, "settingBtn", topRight, {-kMargin, -kMargin}, kRoundButton,
                               IconShape::Gear, kButtonColour);
  // The x offset is -40 - 110 - 20 = -170: the margin, the gear button's width and a gap of 20.
  ui.deadNoteBtn =
      &RoundButton(canvas, "deadNoteBtn", topRight, {-kMargin - kRoundButton.x - 20.0f, -kMargin},
                   kRoundButton, IconShape::Book, kButtonColour);
  const vec2 right{1.0f, 0.5f};
  // The three advert buttons step down by 110 (130, 20, -90). At 90 high, that leaves 20 between
  // neighbours, so a taller button needs a larger step.
  ui.addTeam = &TextButton(canvas, "addTeam", right, {-kMargin, 130.0f}, kAdvertButton, "+3 ALLIES",
                           kAdvertColour);
  ui.addHeath = &TextButton(canvas, "addHeath", right, {-kMargin, 20.0f}, kAdvertButton, "+200 HP",
                            kAdvertColour);
  ui.addAmmo = &TextButton(canvas, "addAmmo", right, {-kMargin, -90.0f}, kAdvertButton, "+100 AMMO",
                           kAdvertColour);
}

void BuildIndicators(engine::SceneObject& canvas, UIManager& ui) {
  // The view's centre is where the weapon aims; the mark lets pointers through to the drag area.
  Icon(canvas, "crossHair", {0.5f, 0.5f}, {0.0f, 0.0f}, kCrossHairSize, IconShape::CrossHair,
       kCrossHairColour);
  // Both marks sit 160 above the aim point. The coin is 120 to the right, more than the two half
  // widths of 45 and 40, so the two can show together without touching.
  auto& kill =
      Icon(canvas, "killDislay", {0.5f, 0.5f}, {0.0f, 160.0f}, 90.0f, IconShape::Skull, kWarning);
  ui.killDislay = &kill.gameObject();
  kill.gameObject().SetActive(false);
  auto& coin =
      Icon(canvas, "coinDislay", {0.5f, 0.5f}, {120.0f, 160.0f}, 80.0f, IconShape::Coin, kGold);
  ui.coinDislay = &coin.gameObject();
  coin.gameObject().SetActive(false);
}

// Makes a centred panel that starts inactive. Callers go on adding children to the returned object
// while it is hidden, and activating it later shows them all together.
engine::SceneObject& Popup(engine::SceneObject& canvas, const std::string& name, vec2 size) {
  auto& popup = Panel(canvas, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size, kPanelColour);
  popup.gameObject().SetActive(false);
  return popup.gameObject();
}

void BuildPopups(engine::SceneObject& canvas, UIManager& ui) {
  engine::SceneObject& ready = Popup(canvas, "readyPopup", kPopupSize);
  ui.readyPopup = &ready;
  // Starts empty, since the text for the countdown is written through this pointer.
  ui.readyText =
      &Label(ready, "readyText", "", kCountdownFont, {0.5f, 0.5f}, {0.0f, 0.0f}, kPopupSize);
  engine::SceneObject& win = Popup(canvas, "winPopup", kPopupSize);
  ui.winPopup = &win;
  // No field keeps this label because its caption is fixed; only the popup around it is switched.
  Label(win, "WinTitle", "WAVE CLEARED", kTitleFont, {0.5f, 0.5f}, {0.0f, 0.0f}, kPopupSize).color =
      kGold;

  // The battle scene fills the settings and the revive panel with their lines and buttons.
  engine::SceneObject& settings = Popup(canvas, "settingPanel", kPanelSize);
  ui.settingPanel = &settings;
  Label(settings, "SettingTitle", "SETTINGS", kTitleFont, {0.5f, 1.0f}, {0.0f, -80.0f},
        {600.0f, 90.0f});
  engine::SceneObject& book = Popup(canvas, "deadNotePanel", kPanelSize);
  ui.deadNotePanel = &book;
  Label(book, "DeadNoteTitle", "MONSTER BOOK", kTitleFont, {0.5f, 1.0f}, {0.0f, -80.0f},
        {600.0f, 90.0f});
  // The book's content is added here, under its title, while the panel is still inactive.
  BuildMonsterBook(book);
  engine::SceneObject& revive = Popup(canvas, "revivePanel", kPanelSize);
  ui.revivePanel = &revive;
  Label(revive, "ReviveTitle", "YOU FELL", kTitleFont, {0.5f, 1.0f}, {0.0f, -80.0f},
        {600.0f, 90.0f});
}

void BuildNotice(engine::SceneObject& canvas, NofityManager& notices) {
  engine::SceneObject& popup = Popup(canvas, "nofityPopup", {760.0f, 120.0f});
  // Popup centres what it makes, so the notice is moved 300 down afterwards to stay clear of the
  // centred ready and win popups: its top edge is at -240, theirs end at -130.
  popup.GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -300.0f};
  notices.nofityPopup = &popup;
  notices.textNofity =
      &Label(popup, "textNofity", "", 44, {0.5f, 0.5f}, {0.0f, 0.0f}, {740.0f, 100.0f});
}

}  // namespace

// Call it once per scene, before the panels that need UIManager's fields. Children added to the
// returned canvas later draw over everything built here.
engine::SceneObject& BuildBattleHud(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& ui = canvas.AddComponent<UIManager>();
  auto& notices = canvas.AddComponent<NofityManager>();

  // First, so every other widget draws over the flash.
  auto& red = Panel(canvas, "redView", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f},
                    vec4(1.0f, 0.0f, 0.0f, kRedViewOpacity));
  // The panel is created with no size and takes the canvas's size from this call.
  red.Stretch();
  red.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  auto& redGroup = red.gameObject().AddComponent<engine::CanvasGroup>();
  // The group's alpha scales the panel's own opacity of 0.4, so the flash is invisible at 0 and
  // reaches the full tint at 1.
  redGroup.SetAlpha(0.0f);
  redGroup.blocksRaycasts = false;
  ui.redView = &redGroup;

  BuildTargetBar(canvas, ui);
  BuildCounters(canvas, ui);
  BuildLeaderboard(canvas);
  BuildKillFeed(canvas);
  BuildFighterNumbers(canvas, ui);
  BuildButtons(canvas, ui);
  BuildIndicators(canvas, ui);
  // After the counters and buttons, so that an open popup covers them.
  BuildPopups(canvas, ui);
  BuildNotice(canvas, notices);
  return canvas;
}

}  // namespace content
