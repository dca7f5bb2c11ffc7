/*
 * Builds the battle's widgets in two layers. The lower layer describes each picture as a signed
 * distance function over a unit square, which Draw turns into a white sprite whose alpha carries
 * the shape. IconSprite and PanelSprite keep these sprites in function statics, so the drawing
 * cost falls on the first request and later calls return the same objects. The upper layer creates
 * child objects: Rect places them, Panel, Label and Icon add one visual component, and the buttons
 * and the slider are put together from those.
 */
#include "content/battle/HudWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace content {
namespace {

constexpr int kIconPixels = 64;  // icons are small on screen; 64 px keeps their edges soft
// Together with kPanelCorner this sets the sliced border: 64 * 0.18 = 11.52, rounded up to 12
// pixels.
constexpr int kPanelPixels = 64;
constexpr float kPanelCorner = 0.18f;  // corner radius as a fraction of the panel sprite
// Canvas units: the corner height the 90- to 110-unit buttons had when the sprite was stretched.
constexpr float kPanelCornerUnits = 18.0f;
constexpr float kPi = 3.14159265f;

// Coverage of a shape given as a signed distance (negative inside) in sprite units (0..1),
// with a one-pixel soft edge.
using Shape = std::function<float(glm::vec2)>;

// Samples the distance at every pixel centre. Row 0 has the smallest y, and the shapes are laid
// out with y upwards (the skull's jaw lies at a lower y than its cranium), so the first row is the
// bottom of the picture.
engine::Sprite Draw(const std::string& name, int pixels, const Shape& distance) {
  std::vector<std::uint8_t> rgba(pixels * pixels * 4);
  const float pixel = 1.0f / pixels;
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      const glm::vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
      // Dividing by the pixel size gives the distance in pixels. On the edge itself cover is 0.5
      // (alpha 127); half a pixel inside it reaches 1 and half a pixel outside it reaches 0.
      const float cover = std::clamp(0.5f - distance(p) / pixel, 0.0f, 1.0f);
      std::uint8_t* out = &rgba[(y * pixels + x) * 4];
      // Colour stays white even where alpha is 0, so blending neighbouring texels at the edge
      // brings in no dark fringe, and a tint gives exactly its own colour.
      out[0] = out[1] = out[2] = 255;
      out[3] = static_cast<std::uint8_t>(cover * 255.0f);
    }
  return engine::Sprite(name, pixels, pixels, std::move(rgba));
}

float Circle(glm::vec2 p, glm::vec2 c, float r) {
  return glm::length(p - c) - r;
}
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
  // Per axis, how far p lies beyond the side. Outside, the positive parts give the distance to the
  // side or corner; inside, that length is 0 and the larger negative part is the nearest side. At
  // the centre of a box with half size (0.2, 0.1) the result is -0.1.
  const glm::vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// Shrinks the box by r and grows it again by r, so the outer size stays at half and only the
// corners round off. r must not exceed the smaller half size.
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r) {
  return Box(p, c, half - glm::vec2(r)) - r;
}
float Union(float a, float b) {
  return std::min(a, b);
}
// Inside only where p is in a and not in b, since negating b swaps its inside and outside. The
// order of the arguments matters, unlike in Union.
float Cut(float a, float b) {
  return std::max(a, -b);
}

float Skull(glm::vec2 p) {
  float d =
      Union(Circle(p, {0.5f, 0.58f}, 0.32f), RoundBox(p, {0.5f, 0.25f}, {0.2f, 0.13f}, 0.04f));
  d = Cut(d, Circle(p, {0.38f, 0.55f}, 0.08f));
  d = Cut(d, Circle(p, {0.62f, 0.55f}, 0.08f));
  return Cut(d, Box(p, {0.5f, 0.2f}, {0.02f, 0.08f}));
}
float Person(glm::vec2 p) {
  return Union(Circle(p, {0.5f, 0.72f}, 0.16f), RoundBox(p, {0.5f, 0.28f}, {0.27f, 0.2f}, 0.12f));
}
float Heart(glm::vec2 p) {
  const float lobes = Union(Circle(p, {0.34f, 0.62f}, 0.18f), Circle(p, {0.66f, 0.62f}, 0.18f));
  // The point: a square turned 45 degrees under the lobes.
  const glm::vec2 q = p - glm::vec2(0.5f, 0.46f);
  // Rotates the point instead of the box; 0.7071 is the sine and cosine of 45 degrees. The lower
  // corner of the square lands at y = 0.46 - 0.22 * 1.414, about 0.15.
  const glm::vec2 turned{(q.x + q.y) * 0.7071f, (q.y - q.x) * 0.7071f};
  return Union(lobes, Box(turned, {0.0f, 0.0f}, {0.22f, 0.22f}));
}
float Bullet(glm::vec2 p) {
  return Union(RoundBox(p, {0.5f, 0.38f}, {0.13f, 0.3f}, 0.02f), Circle(p, {0.5f, 0.66f}, 0.13f));
}
float Gear(glm::vec2 p) {
  const glm::vec2 q = p - glm::vec2(0.5f);
  // The sign of sin(8 * angle) flips sixteen times a turn, giving eight teeth at radius 0.38 and
  // eight gaps at 0.30.
  const float teeth = 0.04f * std::copysign(1.0f, std::sin(8.0f * std::atan2(q.y, q.x)));
  return Cut(glm::length(q) - (0.34f + teeth), Circle(p, {0.5f, 0.5f}, 0.12f));
}
float Book(glm::vec2 p) {
  return Cut(RoundBox(p, {0.5f, 0.5f}, {0.32f, 0.38f}, 0.04f),
             Box(p, {0.5f, 0.5f}, {0.02f, 0.34f}));
}
float Coin(glm::vec2 p) {
  return Union(Cut(Circle(p, {0.5f, 0.5f}, 0.42f), Circle(p, {0.5f, 0.5f}, 0.33f)),
               Circle(p, {0.5f, 0.5f}, 0.25f));
}
// The joystick's ring and its handle.
float Ring(glm::vec2 p) {
  return Cut(Circle(p, {0.5f, 0.5f}, 0.47f), Circle(p, {0.5f, 0.5f}, 0.41f));
}
float Disc(glm::vec2 p) {
  return Circle(p, {0.5f, 0.5f}, 0.47f);
}
// Four ticks round an open centre and a dot in it: the aim point stays visible on any monster.
float CrossHair(glm::vec2 p) {
  // Folding all four quadrants into one lets two boxes draw four ticks, each running from 0.18 to
  // 0.46 from the centre.
  const glm::vec2 q = glm::abs(p - glm::vec2(0.5f));
  const float ticks =
      Union(Box(q, {0.0f, 0.32f}, {0.035f, 0.14f}), Box(q, {0.32f, 0.0f}, {0.14f, 0.035f}));
  return Union(ticks, Circle(p, {0.5f, 0.5f}, 0.05f));
}

// Five points: folded into one tenth of the star by its mirror lines, then the distance to the
// edge from a point to the notch beside it.
float Star(glm::vec2 p) {
  constexpr float kRadius = 0.46f;  // point
  constexpr float kNotch = 0.45f;   // notch depth as a fraction of the radius
  const glm::vec2 k1{0.809017f, -0.587785f};
  const glm::vec2 k2{-k1.x, k1.y};
  glm::vec2 q = p - glm::vec2(0.5f, 0.47f);
  q.x = std::abs(q.x);
  // Reflects q across a mirror line only if it lies on the far side; otherwise the dot product is
  // clamped to 0 and q stays put. The folds must run before the shift to the point below.
  q -= 2.0f * std::max(glm::dot(k1, q), 0.0f) * k1;
  q -= 2.0f * std::max(glm::dot(k2, q), 0.0f) * k2;
  q.x = std::abs(q.x);
  q.y -= kRadius;
  const glm::vec2 edge = kNotch * glm::vec2(-k1.y, k1.x) - glm::vec2(0.0f, 1.0f);
  // The edge vector is scaled for a star of radius 1, so the clamp ends at kRadius rather than 1:
  // h = 0 is the point and h = 0.46 is the notch, 0.45 * 0.46 = 0.207 from the centre.
  const float h = std::clamp(glm::dot(q, edge) / glm::dot(edge, edge), 0.0f, kRadius);
  const float side = q.y * edge.x - q.x * edge.y;
  return glm::length(q - edge * h) * (side < 0.0f ? -1.0f : 1.0f);
}
// A padlock: a body and the shackle's arch.
float Lock(glm::vec2 p) {
  const float body = RoundBox(p, {0.5f, 0.34f}, {0.3f, 0.22f}, 0.05f);
  const float arch = Cut(Circle(p, {0.5f, 0.58f}, 0.2f), Circle(p, {0.5f, 0.58f}, 0.12f));
  // Keeps only the part of the ring above y = 0.5. The body reaches up to 0.56, so the legs of the
  // arch overlap it and no gap shows.
  const float shackle = std::max(arch, 0.5f - p.y);
  return Union(body, shackle);
}

// Using one point as both anchor and pivot makes like corners meet: with anchor (1, 1), a position
// of (-40, -40) moves the rectangle 40 units inwards from the parent's top right corner.
void Anchor(engine::RectTransform& rect, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  rect.SetAnchors(anchor, anchor);
  rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
}

}  // namespace

const engine::Sprite& IconSprite(IconShape shape) {
  // The entries must stand in the order of IconShape, because the enum value is the index. A new
  // shape needs its entry at the same place here. The first call draws the whole table.
  static const engine::Sprite kIcons[] = {
      Draw("skull", kIconPixels, Skull), Draw("person", kIconPixels, Person),
      Draw("heart", kIconPixels, Heart), Draw("bullet", kIconPixels, Bullet),
      Draw("gear", kIconPixels, Gear),   Draw("book", kIconPixels, Book),
      Draw("coin", kIconPixels, Coin),   Draw("ring", kIconPixels, Ring),
      Draw("disc", kIconPixels, Disc),   Draw("crosshair", kIconPixels, CrossHair),
      Draw("star", kIconPixels, Star),   Draw("lock", kIconPixels, Lock),
  };
  return kIcons[static_cast<int>(shape)];
}

const engine::Sprite& PanelSprite() {
  static const engine::Sprite kPanel = [] {
    const engine::Sprite round = Draw("panel", kPanelPixels, [](glm::vec2 p) {
      return RoundBox(p, {0.5f, 0.5f}, {0.5f, 0.5f}, kPanelCorner);
    });
    // The whole rounded corner lies in the border, so only flat edges stretch.
    const float corner = std::ceil(kPanelPixels * kPanelCorner);
    // Draw makes sprites without a border, so the pixels are copied into a second sprite that
    // carries one.
    return engine::Sprite(round.name(), round.width(), round.height(), *round.pixels(),
                          glm::vec4(corner));
  }();
  return kPanel;
}

engine::RectTransform& Rect(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size) {
  engine::SceneObject& object = parent.CreateChild(name);
  auto& rect = engine::RectTransform::Require(object);
  Anchor(rect, anchor, position, size);
  return rect;
}

engine::RectTransform& Panel(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, glm::vec4 colour) {
  auto& rect = Rect(parent, name, anchor, position, size);
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.sprite = PanelSprite();
  // Turns border pixels into canvas units: 18 / 12 = 1.5, so corners keep the same size whatever
  // the panel's size.
  image.borderScale = kPanelCornerUnits / PanelSprite().border().x;
  image.color = colour;
  return rect;
}

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                    int fontSize, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  auto& rect = Rect(parent, name, anchor, position, size);
  // Labels are read, not pressed: presses go to what lies below.
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.raycastTarget = false;
  label.fontSize = fontSize;
  label.SetText(text);
  return label;
}

engine::RectTransform& Icon(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, float size, IconShape shape, glm::vec4 colour) {
  auto& rect = Rect(parent, name, anchor, position, {size, size});
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.sprite = IconSprite(shape);
  image.color = colour;
  // Lets a press on the picture reach what lies below, such as the panel of a RoundButton.
  image.raycastTarget = false;
  return rect;
}

// The panel's own Image serves as the button's image, and the icon is a white child at 70% of the
// height: 77 units on a 110-unit button.
engine::Button& RoundButton(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, IconShape shape, glm::vec4 colour) {
  auto& rect = Panel(parent, name, anchor, position, size, colour);
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  button.image = rect.gameObject().GetComponent<engine::Image>();
  Icon(rect.gameObject(), name + "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, size.y * 0.7f, shape,
       glm::vec4(1.0f));
  return button;
}

engine::Button& TextButton(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const std::string& caption,
                           glm::vec4 colour) {
  auto& rect = Panel(parent, name, anchor, position, size, colour);
  auto& button = rect.gameObject().AddComponent<engine::Button>();
  button.image = rect.gameObject().GetComponent<engine::Image>();
  // The font size follows the button's height, cut to a whole number: 110 units give 44. The
  // caption's width is not considered, so a long text needs a wide button.
  Label(rect.gameObject(), name + "Text", caption, static_cast<int>(size.y * 0.4f), {0.5f, 0.5f},
        {0.0f, 0.0f}, size);
  return button;
}

// Nests three rectangles: the background panel, an area stretched over it, and the fill inside
// that area, which the slider gets as its fillRect. Panel leaves its images open to raycasts, so
// both have to be switched off here.
engine::Slider& HealthSlider(engine::SceneObject& parent, const std::string& name, glm::vec2 size,
                             glm::vec4 back, glm::vec4 fill) {
  auto& rect = Panel(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size, back);
  rect.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  auto& area = Rect(rect.gameObject(), "FillArea", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  area.Stretch();
  auto& bar = Panel(area.gameObject(), "Fill", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, fill);
  bar.gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  auto& slider = rect.gameObject().AddComponent<engine::Slider>();
  // Keeps the player from dragging the bar; its value is meant to come from code.
  slider.interactable = false;
  slider.fillRect = &bar;
  return slider;
}

}  // namespace content
