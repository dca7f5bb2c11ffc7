#include "content/home/MapShopPanel.h"

#include <vector>

#include <glm/glm.hpp>

#include "content/battle/HudWidgets.h"
#include "frontend/ContinueOffer.h"
#include "frontend/HomeUIManager.h"
#include "frontend/MapShop.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

// Canvas units (1920 x 1080 reference). The strip lies over the foot of the carousel, where
// its stars are, so the map picture above and the arrows beside it stay in view.
constexpr vec2 kStripSize{1040.0f, 150.0f};
constexpr vec2 kStripPosition{0.0f, -180.0f};
// Left to right: the title, the price, the button wide enough for "NOT ENOUGH COINS".
constexpr vec2 kTitleSize{240.0f, 80.0f};
constexpr vec2 kPriceSize{280.0f, 80.0f};
constexpr float kInset = 30.0f;
constexpr vec2 kBuyButton{440.0f, 100.0f};
constexpr int kStripFont = 40;
// Opaque enough to hide the stars it lies over.
const vec4 kStripColour{0.08f, 0.09f, 0.12f, 0.97f};
// Right of the main button (460 wide at 170 up), as the map button is left of it.
constexpr vec2 kContinueButton{420.0f, 100.0f};
constexpr vec2 kContinuePosition{(460.0f + 420.0f) * 0.5f + 30.0f, 185.0f};

const vec4 kBuyColour{0.95f, 0.65f, 0.15f, 1.0f};
const vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
const vec4 kContinueColour{0.25f, 0.70f, 0.35f, 1.0f};

}  // namespace

void BuildMapShop(engine::SceneObject& canvas, HomeUIManager& home, MapManager& maps) {
  engine::SceneObject* popup = home.popupShopMap.get();
  if (!popup) return;
  auto& rect = *popup->GetComponent<engine::RectTransform>();
  rect.sizeDelta = kStripSize;
  rect.anchoredPosition = kStripPosition;
  if (engine::SceneObject* title = popup->FindChild("popupShopMapTitle")) {
    auto& titleRect = *title->GetComponent<engine::RectTransform>();
    titleRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    titleRect.pivot = {0.0f, 0.5f};
    titleRect.anchoredPosition = {kInset, 0.0f};
    titleRect.sizeDelta = kTitleSize;
    title->GetComponent<engine::Text>()->fontSize = kStripFont;
  }
  if (auto* image = popup->GetComponent<engine::Image>()) image->color = kStripColour;
  auto& shop = canvas.AddComponent<MapShop>();
  shop.mapManager = &maps;
  shop.homeUI = &home;
  shop.popupShopMap = popup;
  shop.prices.assign(kMapPrices.begin(), kMapPrices.end());
  shop.mapPrice = &Label(*popup, "mapPrice", "", kStripFont, {0.0f, 0.5f},
                         {kInset + kTitleSize.x, 0.0f}, kPriceSize);
  shop.mapPrice->color = kGold;
  shop.mapPrice->alignment = engine::TextAnchor::MiddleLeft;
  shop.buyMapBtn = &TextButton(*popup, "buyMapBtn", {1.0f, 0.5f}, {-kInset, 0.0f}, kBuyButton,
                               "BUY", kBuyColour);
  shop.buyMapText =
      shop.buyMapBtn->gameObject().FindChild("buyMapBtnText")->GetComponent<engine::Text>();
}

void BuildContinueButton(engine::SceneObject& canvas) {
  auto& offer = canvas.AddComponent<ContinueOffer>();
  offer.continueBtn = &TextButton(canvas, "continueBtn", {0.5f, 0.0f}, kContinuePosition,
                                  kContinueButton, "Continue", kContinueColour);
  offer.continueText =
      offer.continueBtn->gameObject().FindChild("continueBtnText")->GetComponent<engine::Text>();
}

}  // namespace content
