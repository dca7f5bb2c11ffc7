/*
 * Builds the home screen's object tree and stores each widget in the field of the component that
 * drives it. BuildHomeScene makes the camera, the sound and advert services and the MapManager,
 * then the canvas with its HomeUIManager, and passes the two managers to helpers that create the
 * widgets and fill in their fields. The order of the helpers matters: later steps look up objects
 * by name or read fields that earlier ones filled.
 */
#include "content/home/HomeScene.h"

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/AdvertService.h"
#include "content/audio/SoundService.h"
#include "content/battle/HudWidgets.h"
#include "content/home/MapCatalogue.h"
#include "content/home/MapShopPanel.h"
#include "content/home/SettingsPanel.h"
#include "frontend/HomeUIManager.h"
#include "frontend/MapManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

constexpr float kMargin = 40.0f;
constexpr vec2 kCoinPanel{320.0f, 90.0f};
constexpr vec2 kRoundButton{110.0f, 110.0f};
constexpr vec2 kMapPopup{1000.0f, 580.0f};
constexpr vec2 kMapIcon{640.0f, 360.0f};
constexpr vec2 kArrowButton{110.0f, 140.0f};
constexpr float kStarSize = 64.0f;
// Above the bottom edge by more than the banner's height, so a banner never hides it.
constexpr vec2 kMainButton{460.0f, 130.0f};
// MapShopPanel.cpp repeats this height and the 460 width as plain numbers to place the continue
// button, so a change here must be made there too.
constexpr float kMainButtonY = 170.0f;
constexpr vec2 kChangeButton{240.0f, 100.0f};
// Both hidden panels start at this size. The shop then shrinks its own to a strip, while the
// settings panel keeps the width and sets its own height.
constexpr vec2 kPanelSize{1100.0f, 700.0f};
constexpr int kTitleFont = 90;
constexpr int kButtonFont = 56;

const vec4 kPanelColour{0.08f, 0.09f, 0.12f, 0.88f};
const vec4 kButtonColour{0.20f, 0.45f, 0.85f, 1.0f};
const vec4 kGold{1.0f, 0.84f, 0.2f, 1.0f};
const vec4 kStarSlot{0.25f, 0.25f, 0.3f, 1.0f};
// The map picture behind the menu, dimmed so the menu reads over it.
const vec4 kBackgroundTint{0.6f, 0.6f, 0.6f, 1.0f};
// The main button's looks: green for a map that plays, grey for a locked one.
const glm::vec3 kOpenLook{0.25f, 0.70f, 0.35f};
const glm::vec3 kLockedLook{0.40f, 0.40f, 0.45f};

// The panel picture in a colour of its own, corners kept.
engine::Sprite Recoloured(const engine::Sprite& sprite, glm::vec3 colour, const std::string& name) {
  // A copy, so the sprite passed in keeps its own pixels.
  std::vector<std::uint8_t> rgba = *sprite.pixels();
  // Four bytes a pixel: the first three are scaled and the fourth, alpha, is left alone. Scaling
  // by factors up to 1 can only darken, so a channel of 255 times 0.25 becomes 63, its fraction
  // cut off.
  for (size_t i = 0; i < rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(rgba[i + c] * colour[c]);
  return engine::Sprite(name, sprite.width(), sprite.height(), std::move(rgba), sprite.border());
}

// The title object is called name + "Title", and BuildMapShop finds "popupShopMapTitle" by that
// name to restyle it. With another suffix the shop's title would keep its large layout.
engine::SceneObject& HiddenPanel(engine::SceneObject& canvas, const std::string& name,
                                 const std::string& title) {
  auto& rect = Panel(canvas, name, {0.5f, 0.5f}, {0.0f, 0.0f}, kPanelSize, kPanelColour);
  rect.gameObject().SetActive(false);
  Label(rect.gameObject(), name + "Title", title, 64, {0.5f, 1.0f}, {0.0f, -60.0f},
        {700.0f, 90.0f});
  return rect.gameObject();
}

void BuildTop(engine::SceneObject& canvas, HomeUIManager& home) {
  Label(canvas, "HomeTitle", "HORDE ARENA", kTitleFont, {0.5f, 1.0f}, {0.0f, -kMargin},
        {1000.0f, 120.0f})
      .color = kGold;
  auto& coins =
      Panel(canvas, "CoinPanel", {0.0f, 1.0f}, {kMargin, -kMargin}, kCoinPanel, kPanelColour);
  Icon(coins.gameObject(), "CoinIcon", {0.0f, 0.5f}, {20.0f, 0.0f}, 60.0f, IconShape::Coin, kGold);
  auto& text =
      Label(coins.gameObject(), "textCoin", "0", 48, {0.0f, 0.5f}, {100.0f, 0.0f}, {200.0f, 70.0f});
  text.alignment = engine::TextAnchor::MiddleLeft;
  home.textCoin = &text;
  home.settingBtn = &RoundButton(canvas, "settingBtn", {1.0f, 1.0f}, {-kMargin, -kMargin},
                                 kRoundButton, IconShape::Gear, kButtonColour);
}

void BuildCarousel(engine::SceneObject& canvas, MapManager& maps) {
  auto& popup =
      Panel(canvas, "popupSellectMap", {0.5f, 0.5f}, {0.0f, 70.0f}, kMapPopup, kPanelColour);
  engine::SceneObject& box = popup.gameObject();
  auto& icon = Rect(box, "iconMap", {0.5f, 0.5f}, {0.0f, 60.0f}, kMapIcon);
  auto& iconImage = icon.gameObject().AddComponent<engine::Image>();
  iconImage.raycastTarget = false;
  maps.iconMap = &iconImage;
  maps.lockOb = &Icon(icon.gameObject(), "lockOb", {0.5f, 0.5f}, {0.0f, 0.0f}, 180.0f,
                      IconShape::Lock, vec4(1.0f, 1.0f, 1.0f, 0.9f))
                     .gameObject();
  // Half the picture plus 90 gives 410. An arrow 110 wide then spans 355 to 465, clear of the
  // picture's edge at 320 and inside the popup's edge at 500.
  const float arrowX = kMapIcon.x * 0.5f + 90.0f;
  maps.btnPrevious = &TextButton(box, "btnPrevious", {0.5f, 0.5f}, {-arrowX, 60.0f}, kArrowButton,
                                 "<", kButtonColour);
  maps.btnNext =
      &TextButton(box, "btnNext", {0.5f, 0.5f}, {arrowX, 60.0f}, kArrowButton, ">", kButtonColour);
  // Each place gets a dark slot and a gold star at the same spot, but only the gold one goes to
  // the manager, in order from the left. Taking 2 from i centres a row of five: with a step of 80
  // the stars sit at -160, -80, 0, 80 and 160.
  for (int i = 0; i < MapManager::kMaxStars; ++i) {
    const vec2 at{(i - 2) * (kStarSize + 16.0f), -200.0f};
    Icon(box, "starSlot" + std::to_string(i), {0.5f, 0.5f}, at, kStarSize, IconShape::Star,
         kStarSlot);
    maps.stars.push_back(
        &Icon(box, "star" + std::to_string(i), {0.5f, 0.5f}, at, kStarSize, IconShape::Star, kGold)
             .gameObject());
  }
}

void BuildMainButtons(engine::SceneObject& canvas, HomeUIManager& home) {
  // Index 0 is the open look and index 1 the locked one; the button starts with index 0 below.
  home.spriteBtnPlay = {Recoloured(PanelSprite(), kOpenLook, "playOpen"),
                        Recoloured(PanelSprite(), kLockedLook, "playLocked")};
  // A white tint, so the green or grey already in the sprite's pixels shows unchanged.
  auto& rect =
      Panel(canvas, "sellectBtn", {0.5f, 0.0f}, {0.0f, kMainButtonY}, kMainButton, vec4(1.0f));
  auto& image = *rect.gameObject().GetComponent<engine::Image>();
  image.sprite = home.spriteBtnPlay[0];
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  button.image = &image;
  home.sellectBtn = &button;
  home.textPlayBtn = &Label(rect.gameObject(), "textPlayBtn", "Sellect", kButtonFont, {0.5f, 0.5f},
                            {0.0f, 0.0f}, kMainButton);
  // Half of both widths plus a gap of 30: -(460 + 240) / 2 - 30 = -380. The button then spans -500
  // to -260, and the main button begins at -230.
  const float besideX = -(kMainButton.x + kChangeButton.x) * 0.5f - 30.0f;
  // The lower button is raised by half the difference in height, 170 + (130 - 100) / 2 = 185, so
  // that the two share a centre line.
  home.changeMap = &TextButton(canvas, "changeMap", {0.5f, 0.0f},
                               {besideX, kMainButtonY + (kMainButton.y - kChangeButton.y) * 0.5f},
                               kChangeButton, "MAPS", kButtonColour);
}

}  // namespace

void BuildHomeScene(engine::Scene& scene) {
  engine::SceneObject& camera = scene.Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>();
  AddSoundManager(scene);
  AddAdmobManager(scene);
  auto& maps = scene.Create("MapManager").AddComponent<MapManager>();
  maps.maps = MapCatalogue();

  engine::SceneObject& canvas = scene.Create("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& home = canvas.AddComponent<HomeUIManager>();
  maps.homeUI = &home;
  // Made before the other widgets because it lies behind them. Its size is zero as Stretch ties it
  // to the whole canvas, and it takes no raycasts, so it cannot catch presses meant for the menu.
  auto& background = Rect(canvas, "backgroundMap", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  background.Stretch();
  auto& backgroundImage = background.gameObject().AddComponent<engine::Image>();
  backgroundImage.color = kBackgroundTint;
  backgroundImage.raycastTarget = false;
  maps.backgroundMap = &backgroundImage;

  BuildTop(canvas, home);
  BuildCarousel(canvas, maps);
  // Found by the name BuildCarousel gave it, so this must come after that call.
  home.popupSellectMap = canvas.FindChild("popupSellectMap");
  BuildMainButtons(canvas, home);
  // Must be set before BuildMapShop, which returns without adding a shop when this field is empty.
  home.popupShopMap = &HiddenPanel(canvas, "popupShopMap", "MAP SHOP");
  BuildMapShop(canvas, home, maps);
  BuildContinueButton(canvas);
  engine::SceneObject& settings = HiddenPanel(canvas, "popupSetting", "SETTINGS");
  FillSettingsPanel(settings);
  home.popupSetting = &settings;
}

}  // namespace content
