#include "content/battle/ShopPanel.h"

#include <algorithm>

#include <string>

#include <glm/glm.hpp>

#include "content/battle/BuffCatalogue.h"
#include "content/battle/BuffIcons.h"
#include "content/battle/HudWidgets.h"
#include "match/UIManager.h"
#include "platform/ads/AdScreens.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/BuffDisplay.h"
#include "shop/EffectShopDisplay.h"
#include "shop/ShopManager.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

// Canvas units (1920 x 1080 reference): two tall cards side by side, big enough to hit with a
// thumb anywhere on the claim button.
constexpr vec2 kPanelSize{1280.0f, 800.0f};
constexpr float kBannerGap = 10.0f;  // canvas units between the banner and the panel
constexpr vec2 kCardSize{520.0f, 600.0f};
constexpr float kCardGap = 60.0f;
constexpr float kBigIcon = 220.0f;
constexpr float kSmallIcon = 64.0f;
constexpr vec2 kClaimSize{300.0f, 100.0f};
constexpr int kCaptionFont = 64;
constexpr int kTitleFont = 48;
constexpr int kValueFont = 44;
constexpr int kCurrentFont = 32;
constexpr float kEffectIcon = 56.0f;

const vec4 kPanelColour{0.06f, 0.07f, 0.10f, 0.92f};
const vec4 kCardColour{0.16f, 0.19f, 0.27f, 1.0f};
const vec4 kIconColour{1.0f, 0.84f, 0.2f, 1.0f};
const vec4 kValueColour{0.45f, 0.95f, 0.45f, 1.0f};
const vec4 kCurrentColour{0.75f, 0.78f, 0.85f, 1.0f};
const vec4 kClaimColour{0.2f, 0.7f, 0.3f, 1.0f};

// Each opening fills every widget of the card; until the first the icons show a plain coin.
BuffDisplay& BuildCard(engine::SceneObject& panel, int slot) {
  const float x = (slot == 0 ? -1.0f : 1.0f) * (kCardSize.x + kCardGap) / 2.0f;
  auto& rect = Panel(panel, "buffDisplay" + std::to_string(slot), {0.5f, 0.5f}, {x, -40.0f},
                     kCardSize, kCardColour);
  engine::SceneObject& card = rect.gameObject();
  auto& display = card.AddComponent<BuffDisplay>();

  display.title = &Label(card, "title", "", kTitleFont, {0.5f, 1.0f}, {0.0f, -30.0f},
                         {kCardSize.x - 2.0f * kSmallIcon, 70.0f});
  auto& small = Icon(card, "iconSmall", {0.0f, 1.0f}, {20.0f, -20.0f}, kSmallIcon, IconShape::Coin,
                     kIconColour);
  display.iconSmall = small.gameObject().GetComponent<engine::Image>();
  auto& big =
      Icon(card, "iconBig", {0.5f, 0.5f}, {0.0f, 70.0f}, kBigIcon, IconShape::Coin, kIconColour);
  display.iconBig = big.gameObject().GetComponent<engine::Image>();
  display.value =
      &Label(card, "value", "", kValueFont, {0.5f, 0.5f}, {0.0f, -90.0f}, {kCardSize.x, 60.0f});
  display.value->color = kValueColour;
  display.currentValue = &Label(card, "currentValue", "", kCurrentFont, {0.5f, 0.5f},
                                {0.0f, -150.0f}, {kCardSize.x, 50.0f});
  display.currentValue->color = kCurrentColour;
  display.btnClaim =
      &TextButton(card, "btnClaim", {0.5f, 0.0f}, {0.0f, 30.0f}, kClaimSize, "CLAIM", kClaimColour);
  return display;
}

engine::SceneObject& EffectIcon(engine::SceneObject& parent, const std::string& name, float x,
                                BuffIcon icon) {
  auto& rect = Rect(parent, name, {0.5f, 0.5f}, {x, 0.0f}, {kEffectIcon, kEffectIcon});
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.sprite = SmallBuffIcon(icon);
  image.color = kIconColour;
  image.raycastTarget = false;
  rect.gameObject().SetActive(false);
  return rect.gameObject();
}

EffectShopDisplay& BuildEffects(engine::SceneObject& canvas) {
  // Under the target health bar, out of the thumbs' way.
  auto& rect = Rect(canvas, "effectShopDisplay", {0.5f, 1.0f}, {0.0f, -170.0f},
                    {3.0f * kEffectIcon + 40.0f, kEffectIcon});
  auto& effects = rect.gameObject().AddComponent<EffectShopDisplay>();
  const float step = kEffectIcon + 20.0f;
  effects.silentShot = &EffectIcon(rect.gameObject(), "silentShot", -step, BuffIcon::Rifle);
  effects.infinityBullet = &EffectIcon(rect.gameObject(), "infinityBullet", 0.0f, BuffIcon::Ammo);
  effects.x2Speed = &EffectIcon(rect.gameObject(), "x2Speed", step, BuffIcon::Speed);
  return effects;
}

}  // namespace

ShopManager& BuildShopPanel(engine::SceneObject& canvas, UIManager& ui) {
  // Raised so its lower edge clears the banner strip along the bottom of the screen.
  const float raised =
      std::max(0.0f, engine::kBannerSize.y + kBannerGap -
                         (engine::Canvas::kReferenceResolution.y - kPanelSize.y) * 0.5f);
  auto& rect = Panel(canvas, "shopManager", {0.5f, 0.5f}, {0.0f, raised}, kPanelSize, kPanelColour);
  engine::SceneObject& panel = rect.gameObject();
  // Hidden from the start, so the cards wake (and wire their claim buttons) only once every
  // field is set, even when the panel is added to a scene already running.
  panel.SetActive(false);
  auto& shop = panel.AddComponent<ShopManager>();
  shop.items = BuffCatalogue();
  shop.waveText = &Label(panel, "waveText", "", kCaptionFont, {0.5f, 1.0f}, {0.0f, -30.0f},
                         {kPanelSize.x, 90.0f});
  shop.spawnPos = &Rect(panel, "spawnPos", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}).gameObject();
  for (int slot = 0; slot < ShopManager::kOffers; ++slot)
    shop.buffDisplays.push_back(&BuildCard(panel, slot));

  ui.shopManager = &shop;
  ui.effectShopDisplay = &BuildEffects(canvas);
  return shop;
}

}  // namespace content
