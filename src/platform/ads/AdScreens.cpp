/*
 * Builds the advert and banner screens in code, each as a tree of objects under a canvas of its
 * own. CanvasRoot makes the lasting root, Place adds an anchored rectangle and Caption puts
 * centred text in one. Both builders need a current engine. They only build: the caller fills in
 * the caption, decides when the close button shows and destroys the root.
 */
#include "platform/ads/AdScreens.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Over every canvas of the game: an advert covers the game and takes its presses.
constexpr int kAdvertOrder = 1000;
// Below kAdvertOrder, so a full-screen advert also covers a banner.
constexpr int kBannerOrder = 900;
constexpr glm::vec2 kCloseSize{120.0f, 120.0f};
constexpr float kCloseMargin = 40.0f;
const glm::vec4 kAdvertGround{0.12f, 0.10f, 0.22f, 1.0f};
const glm::vec4 kBannerGround{0.95f, 0.95f, 0.90f, 1.0f};
const glm::vec4 kCloseColour{0.85f, 0.85f, 0.85f, 1.0f};

SceneObject& CanvasRoot(const std::string& name, int order) {
  Engine& engine = *Engine::Current();
  SceneObject& root = engine.CreateObject(name);
  root.AddComponent<Canvas>().sortOrder = order;
  engine.DontDestroyOnLoad(root);
  return root;
}

// The anchor is used as the pivot too, so position is measured from a point of the parent to the
// same point of the child. The close button, with anchor {1, 1}, position {-40, -40} and size 120,
// has its right edge 40 units and its left edge 160 units inside the parent's right edge.
RectTransform& Place(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
  SceneObject& object = parent.CreateChild(name);
  auto& rect = RectTransform::Require(object);
  rect.SetAnchors(anchor, anchor);
  rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Text& Caption(SceneObject& parent, const std::string& name, const std::string& text, int size,
              glm::vec2 position, glm::vec4 colour) {
  auto& label = Place(parent, name, {0.5f, 0.5f}, position, {1400.0f, size * 1.5f})
                    .gameObject()
                    .AddComponent<Text>();
  // The box is 1400 units wide whatever the text, so the "X" reaches far beyond its 120-unit
  // button; as a press target it would take presses meant for what lies below.
  label.raycastTarget = false;
  label.fontSize = size;
  label.color = colour;
  label.SetText(text);
  return label;
}

}  // namespace

AdvertScreen BuildAdvertScreen(bool rewarded, std::function<void()> onClose) {
  AdvertScreen screen;
  SceneObject& root = CanvasRoot(rewarded ? "rewardedAdvert" : "interstitialAdvert", kAdvertOrder);
  screen.root = &root;
  auto& ground = Place(root, "advertGround", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  // The zero size given above does not matter, as the ground is stretched over its parent here.
  ground.Stretch();
  ground.gameObject().AddComponent<Image>().color = kAdvertGround;
  Caption(ground.gameObject(), "advertTitle", "Test advert", 110, {0.0f, 80.0f}, glm::vec4(1.0f));
  screen.caption = &Caption(ground.gameObject(), "advertCaption", "", 48, {0.0f, -60.0f},
                            glm::vec4(0.8f, 0.8f, 0.9f, 1.0f));
  auto& close = Place(ground.gameObject(), "closeAdvert", {1.0f, 1.0f},
                      {-kCloseMargin, -kCloseMargin}, kCloseSize);
  auto& image = close.gameObject().AddComponent<Image>();
  image.color = kCloseColour;
  auto& button = close.gameObject().AddComponent<Button>();
  button.image = &image;
  button.onClick.AddListener(std::move(onClose));
  screen.close = &button;
  Caption(close.gameObject(), "closeAdvertText", "X", 70, {0.0f, 0.0f}, glm::vec4(0, 0, 0, 1));
  // Hidden only after its parts are built; the holder of the screen shows it once closing is
  // allowed.
  close.gameObject().SetActive(false);
  return screen;
}

SceneObject& BuildBannerStrip() {
  SceneObject& root = CanvasRoot("bannerAdvert", kBannerOrder);
  // Anchored at the bottom centre with no offset, the strip rests on the screen's lower edge and
  // reaches 480 units to either side of the middle.
  auto& strip = Place(root, "bannerStrip", {0.5f, 0.0f}, {0.0f, 0.0f}, kBannerSize);
  strip.gameObject().AddComponent<Image>().color = kBannerGround;
  Caption(strip.gameObject(), "bannerText", "Test banner", 56, {0.0f, 0.0f},
          glm::vec4(0.2f, 0.2f, 0.3f, 1.0f));
  return root;
}

}  // namespace engine
