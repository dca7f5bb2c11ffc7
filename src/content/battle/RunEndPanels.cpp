/*
 * Lays out the revive offer, the result panel and the advert countdown, and hands their buttons
 * and labels to the shop components that drive them. The result panel comes first because the
 * revive offer's ReviveManager takes a pointer to it. Inside the result panel the reward slide is
 * built after ResuftManager, which it points back to. Button captions that hold an amount start
 * empty here; this code sets up the layout and the links, not the numbers.
 */
#include "content/battle/RunEndPanels.h"

#include <string>

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "match/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "shop/DisplayAdsManager.h"
#include "shop/ResuftManager.h"
#include "shop/ReviveManager.h"
#include "shop/RewardSlide.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

// The result panel reaches 350 units above and below its centre. Measured from there, the slide
// covers 70 to 150, the advert button -100 to 20 and the free button -255 to -165, so a change to
// one height has to be checked against its neighbours.
constexpr vec2 kPanelSize{1100.0f, 700.0f};
constexpr vec2 kBigButton{520.0f, 120.0f};
constexpr vec2 kSmallButton{320.0f, 90.0f};
// Wide enough to aim the marker at one of four multipliers on a phone.
constexpr vec2 kSlideSize{800.0f, 80.0f};
constexpr vec2 kMarkerSize{18.0f, 110.0f};
constexpr int kTitleFont = 64;
constexpr int kButtonFont = 44;
constexpr int kCountdownFont = 200;

const vec4 kPanelColour{0.08f, 0.09f, 0.12f, 0.92f};
const vec4 kAdvertColour{0.95f, 0.65f, 0.15f, 1.0f};
const vec4 kPlainColour{0.20f, 0.45f, 0.85f, 1.0f};
const vec4 kMuted{0.35f, 0.35f, 0.40f, 1.0f};
const vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
const vec4 kCover{0.0f, 0.0f, 0.0f, 0.75f};
// The slide's four fields, from x2 (cool) to x5 (hot).
const vec4 kFieldColours[] = {{0.25f, 0.55f, 0.85f, 1.0f},
                              {0.30f, 0.70f, 0.40f, 1.0f},
                              {0.90f, 0.65f, 0.15f, 1.0f},
                              {0.85f, 0.25f, 0.20f, 1.0f}};

// A button whose caption is a label of its own name, so the game can rewrite it.
engine::Text& CaptionedButton(engine::SceneObject& parent, const std::string& name,
                              const std::string& captionName, vec2 position, vec2 size, vec4 colour,
                              engine::Ref<engine::Button>& button) {
  auto& rect = Panel(parent, name, {0.5f, 0.5f}, position, size, colour);
  auto& pressed = rect.gameObject().AddComponent<engine::Button>();
  pressed.image = rect.gameObject().GetComponent<engine::Image>();
  // Filled in before the return, so the caller can reach the button as soon as it has the caption,
  // as the AD badge below does.
  button = &pressed;
  return Label(rect.gameObject(), captionName, "", kButtonFont, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
}

// Adds to a panel that already exists and does not hide it, unlike the two builders below.
// ReviveManager therefore wakes with its fields set only if the panel is inactive when this runs.
void FillRevivePanel(engine::SceneObject& panel, PlayerController* fighter,
                     engine::SceneObject& resultPanel) {
  auto& revive = panel.AddComponent<ReviveManager>();
  revive.playerController = fighter;
  revive.resultPanel = &resultPanel;
  CaptionedButton(panel, "reviveBtn", "reviveBtnText", {0.0f, 40.0f}, kBigButton, kAdvertColour,
                  revive.reviveBtn)
      .SetText("REVIVE (AD)");
  CaptionedButton(panel, "skip", "skipText", {0.0f, -180.0f}, kSmallButton, kMuted, revive.skip)
      .SetText("SKIP");
}

void BuildSlide(engine::SceneObject& panel, ResuftManager& result) {
  auto& bar = Rect(panel, "rewardSlide", {0.5f, 0.5f}, {0.0f, 110.0f}, kSlideSize);
  // Both ends count, hence the + 1: x2 to x5 gives 5 - 2 + 1 = 4 fields, each 800 / 4 = 200 units
  // wide. kFieldColours is indexed by field, so a wider range of multipliers needs more colours
  // there.
  const int fields = RewardSlide::kHighestMultiplier - RewardSlide::kLowestMultiplier + 1;
  const float fieldWidth = kSlideSize.x / fields;
  for (int i = 0; i < fields; ++i) {
    const std::string multiplier = "x" + std::to_string(RewardSlide::kLowestMultiplier + i);
    // Offsets run from the bar's left edge: 0, 200, 400 and 600. Each field is drawn 194 wide,
    // which leaves a gap of 6 before the next.
    auto& field =
        Panel(bar.gameObject(), "slideField" + multiplier, {0.0f, 0.5f}, {i * fieldWidth, 0.0f},
              {fieldWidth - 6.0f, kSlideSize.y}, kFieldColours[i]);
    Label(field.gameObject(), "slideLabel" + multiplier, multiplier, kButtonFont, {0.5f, 0.5f},
          {0.0f, 0.0f}, {fieldWidth, kSlideSize.y});
  }
  // Added after the fields so that it draws over them. At 110 high on a bar of 80 it stands out 15
  // units above and below.
  auto& marker =
      Panel(bar.gameObject(), "rewardMarker", {0.5f, 0.5f}, {0.0f, 0.0f}, kMarkerSize, vec4(1.0f));
  auto& slide = bar.gameObject().AddComponent<RewardSlide>();
  slide.resuftManager = &result;
  slide.marker = &marker;
}

engine::SceneObject& BuildResultPanel(engine::SceneObject& canvas) {
  auto& rect = Panel(canvas, "resultPanel", {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize, kPanelColour);
  engine::SceneObject& panel = rect.gameObject();
  // Hidden before its components are added: they wake with the panel's first showing, fields set.
  panel.SetActive(false);
  Label(panel, "ResultTitle", "RUN OVER", kTitleFont, {0.5f, 1.0f}, {0.0f, -60.0f}, {700.0f, 90.0f})
      .color = kGold;
  auto& result = panel.AddComponent<ResuftManager>();
  result.adsCollectValue =
      &CaptionedButton(panel, "collectByAdsBtn", "adsCollectValue", {0.0f, -40.0f}, kBigButton,
                       kAdvertColour, result.collectByAdsBtn);
  // The bonus is paid by an advert: the button says so beside the amount.
  Label(result.collectByAdsBtn->gameObject(), "adsBadge", "AD", 32, {0.0f, 0.5f}, {24.0f, 0.0f},
        {80.0f, 50.0f});
  result.coinCollectValue =
      &CaptionedButton(panel, "collectFreeBtn", "coinCollectValue", {0.0f, -210.0f}, kSmallButton,
                       kPlainColour, result.collectFreeBtn);
  BuildSlide(panel, result);
  return panel;
}

void BuildAdsCountdown(engine::SceneObject& canvas, UIManager& ui) {
  // Full screen: the moments before an advert take no presses.
  auto& cover = Panel(canvas, "adsCountdown", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, kCover);
  cover.Stretch();
  engine::SceneObject& object = cover.gameObject();
  // Hidden before DisplayAdsManager is added, the same order as in the result panel, so the
  // component does not wake while countNumber is still unset.
  object.SetActive(false);
  Label(object, "adsCountdownTitle", "ADVERT IN", kTitleFont, {0.5f, 0.5f}, {0.0f, 170.0f},
        {700.0f, 90.0f});
  auto& countdown = object.AddComponent<DisplayAdsManager>();
  countdown.countNumber = &Label(object, "countNumber", "", kCountdownFont, {0.5f, 0.5f},
                                 {0.0f, -20.0f}, {400.0f, 260.0f});
  countdown.countNumber->color = kGold;
  ui.adsCountdown = &object;
}

}  // namespace

// ui.revivePanel has to be set before this call: when it is null the revive offer is skipped and
// the other two panels are still built. The fighter is passed on to ReviveManager unchecked, so it
// may be null there.
void BuildRunEndPanels(engine::SceneObject& canvas, UIManager& ui, PlayerController* fighter) {
  engine::SceneObject& result = BuildResultPanel(canvas);
  if (ui.revivePanel) FillRevivePanel(*ui.revivePanel, fighter, result);
  BuildAdsCountdown(canvas, ui);
}

}  // namespace content
