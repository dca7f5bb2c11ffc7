/*
 * Draws the buff icons in code, with no image files. Each picture is a function that gives the
 * signed distance from a point to the shape's edge, put together from circles, boxes and polygons.
 * Draw samples that function at every pixel centre and turns the distance into opacity.
 * SmallBuffIcon and BigBuffIcon each draw their whole set on first use and then hand out
 * references to it.
 */
#include "content/battle/BuffIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Sprite.h"

namespace content {
namespace {

using glm::vec2;

// Teammates has to stay the last enumerator, or the count and both tables below come out wrong.
constexpr int kIconCount = static_cast<int>(BuffIcon::Teammates) + 1;

// ---- signed distances in sprite units (0..1, y up), negative inside ----

float Circle(vec2 p, vec2 c, float r) {
  return glm::length(p - c) - r;
}
// Outside, the first term measures to the nearest side or corner and the second is 0. Inside, the
// first is 0 and the second gives the negative distance to the nearest side.
float Box(vec2 p, vec2 c, vec2 half) {
  const vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}
// Shrinks the box by r and then grows it by r, so the outer size stays at half and only the
// corners change. r must not exceed the smaller half size.
float RoundBox(vec2 p, vec2 c, vec2 half, float r) {
  return Box(p, c, half - vec2(r)) - r;
}
// The nearest part wins, so a point inside any part counts as inside. The list must hold at least
// one distance.
float Union(std::initializer_list<float> parts) {
  return std::min(parts);
}

// A closed polygon given corner by corner.
float Polygon(vec2 p, std::span<const vec2> v) {
  float nearest = glm::dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  // j trails i by one and starts at the last corner, which closes the outline.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const vec2 edge = v[j] - v[i];
    const vec2 w = p - v[i];
    const vec2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::dot(b, b));
    // One end of the edge is included and the other is not, so a ray through a shared corner does
    // not count it twice.
    const bool above = p.y >= v[i].y;
    const bool below = p.y < v[j].y;
    const bool left = edge.x * w.y > edge.y * w.x;
    if ((above && below && left) || (!above && !below && !left)) sign = -sign;
  }
  // The loop compares squared distances, so a single root at the end is enough.
  return sign * std::sqrt(nearest);
}
float Polygon(vec2 p, std::initializer_list<vec2> corners) {
  return Polygon(p, std::span<const vec2>(corners.begin(), corners.size()));
}

// ---- the pictures ----

float Chevron(vec2 p, float x) {
  // x is the left side and the arrow is 0.47 wide, so the pair in Speed spans 0.08 to 0.55 and
  // 0.42 to 0.89.
  return Polygon(p, {{x, 0.15f},
                     {x + 0.22f, 0.15f},
                     {x + 0.47f, 0.5f},
                     {x + 0.22f, 0.85f},
                     {x, 0.85f},
                     {x + 0.25f, 0.5f}});
}
float Speed(vec2 p) {
  return Union({Chevron(p, 0.08f), Chevron(p, 0.42f)});
}

float Health(vec2 p) {
  // The lobes overlap between 0.48 and 0.52, and the triangle's flat top runs through them to
  // close the heart.
  const float lobes = Union({Circle(p, {0.34f, 0.62f}, 0.18f), Circle(p, {0.66f, 0.62f}, 0.18f)});
  return Union({lobes, Polygon(p, {{0.17f, 0.6f}, {0.83f, 0.6f}, {0.5f, 0.13f}})});
}

// The tip's radius equals the body's half width of 0.09, so the sides run smoothly into the curve.
float Round(vec2 p, float x) {
  return Union({RoundBox(p, {x, 0.36f}, {0.09f, 0.22f}, 0.02f), Circle(p, {x, 0.6f}, 0.09f)});
}
float Ammo(vec2 p) {
  return Union({Round(p, 0.25f), Round(p, 0.5f), Round(p, 0.75f)});
}

// A side view, muzzle to the right: body, barrel, grip and a gun-specific extra.
float Rifle(vec2 p) {
  return Union({Box(p, {0.42f, 0.56f}, {0.22f, 0.07f}), Box(p, {0.78f, 0.58f}, {0.16f, 0.03f}),
                Polygon(p, {{0.06f, 0.44f}, {0.22f, 0.5f}, {0.22f, 0.62f}, {0.06f, 0.62f}}),
                Box(p, {0.34f, 0.38f}, {0.05f, 0.12f}), Box(p, {0.5f, 0.4f}, {0.04f, 0.1f})});
}
float HeavyGun(vec2 p) {
  return Union({RoundBox(p, {0.42f, 0.55f}, {0.28f, 0.13f}, 0.04f),
                Box(p, {0.82f, 0.58f}, {0.14f, 0.05f}), Circle(p, {0.36f, 0.72f}, 0.07f),
                Box(p, {0.3f, 0.33f}, {0.06f, 0.12f}), Box(p, {0.52f, 0.36f}, {0.06f, 0.09f})});
}
float Shotgun(vec2 p) {
  return Union({Box(p, {0.62f, 0.62f}, {0.3f, 0.03f}), Box(p, {0.62f, 0.54f}, {0.3f, 0.03f}),
                Box(p, {0.3f, 0.56f}, {0.1f, 0.07f}),
                Polygon(p, {{0.04f, 0.38f}, {0.2f, 0.5f}, {0.2f, 0.63f}, {0.04f, 0.55f}}),
                Box(p, {0.6f, 0.46f}, {0.1f, 0.04f})});
}

float Damage(vec2 p) {
  // A sword standing on its point, hilt up.
  return Union(
      {Polygon(p, {{0.45f, 0.32f}, {0.55f, 0.32f}, {0.55f, 0.12f}, {0.5f, 0.04f}, {0.45f, 0.12f}}),
       Polygon(p, {{0.44f, 0.32f}, {0.56f, 0.32f}, {0.56f, 0.72f}, {0.44f, 0.72f}}),
       RoundBox(p, {0.5f, 0.74f}, {0.2f, 0.035f}, 0.02f), Box(p, {0.5f, 0.84f}, {0.035f, 0.08f}),
       Circle(p, {0.5f, 0.94f}, 0.045f)});
}

float AtkSpeed(vec2 p) {
  return Polygon(p, {{0.58f, 0.95f},
                     {0.22f, 0.45f},
                     {0.47f, 0.45f},
                     {0.38f, 0.05f},
                     {0.78f, 0.58f},
                     {0.53f, 0.58f}});
}

float Figure(vec2 p, vec2 at, float scale) {
  // Maps p into the figure's own unit square, with at landing on its middle. The result is
  // multiplied by scale again to get back to sprite units; without that, a smaller figure's soft
  // edge would have the wrong width.
  const vec2 q = (p - at) / scale + vec2(0.5f);
  return scale *
         Union({Circle(q, {0.5f, 0.72f}, 0.16f), RoundBox(q, {0.5f, 0.28f}, {0.27f, 0.2f}, 0.12f)});
}
float Teammate(vec2 p) {
  return Figure(p, {0.5f, 0.5f}, 1.0f);
}
float Teammates(vec2 p) {
  return Union({Figure(p, {0.32f, 0.45f}, 0.75f), Figure(p, {0.68f, 0.55f}, 0.75f)});
}

// A five-pointed star.
std::array<vec2, 10> StarCorners() {
  constexpr float kPi = 3.14159265f;
  std::array<vec2, 10> corners;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up and turns 36 degrees a corner, with tips at 0.45 and notches at 0.19 by
    // turns. Corner 0 is (0.5, 0.95).
    const float angle = kPi / 2.0f + i * kPi / 5.0f;
    const float radius = i % 2 == 0 ? 0.45f : 0.19f;
    corners[i] = vec2(0.5f) + radius * vec2(std::cos(angle), std::sin(angle));
  }
  return corners;
}
float Mixed(vec2 p) {
  static const std::array<vec2, 10> kStar = StarCorners();
  return Polygon(p, kStar);
}

using Shape = float (*)(vec2);

// In BuffIcon order.
constexpr std::array<Shape, kIconCount> kShapes = {
    Speed, Health, Ammo, Rifle, HeavyGun, Shotgun, Damage, AtkSpeed, Teammate, Mixed, Teammates,
};
// Same order as kShapes, since DrawAll reads both tables with one index. The suffix completes the
// name, as in "buff-speed-small".
constexpr std::array<const char*, kIconCount> kNames = {
    "buff-speed",     "buff-health",  "buff-ammo",      "buff-rifle",
    "buff-heavy-gun", "buff-shotgun", "buff-damage",    "buff-atk-speed",
    "buff-teammate",  "buff-mixed",   "buff-teammates",
};

// Coverage with a one-pixel soft edge, rows bottom-up.
engine::Sprite Draw(const std::string& name, int pixels, Shape shape) {
  std::vector<std::uint8_t> rgba(pixels * pixels * 4);
  const float pixel = 1.0f / pixels;
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      const vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
      // Half a pixel either side of the edge fades from full to clear. At 50 pixels a pixel is
      // 0.02 wide, so a point 0.005 outside gets 0.5 - 0.25 = 0.25, stored as 63.
      const float cover = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
      std::uint8_t* out = &rgba[(y * pixels + x) * 4];
      // The colour is white even where the pixel is clear, so the shape lives in the alpha alone
      // and blending between pixels brings in no dark rim.
      out[0] = out[1] = out[2] = 255;
      out[3] = static_cast<std::uint8_t>(cover * 255.0f);
    }
  return engine::Sprite(name, pixels, pixels, std::move(rgba));
}

std::array<engine::Sprite, kIconCount> DrawAll(int pixels, const char* suffix) {
  std::array<engine::Sprite, kIconCount> sprites;
  for (int i = 0; i < kIconCount; ++i)
    sprites[i] = Draw(std::string(kNames[i]) + suffix, pixels, kShapes[i]);
  return sprites;
}

}  // namespace

// The static set is drawn once and lives until the program ends, so the reference stays valid. The
// icon is used directly as an index and must be a real enumerator.
const engine::Sprite& SmallBuffIcon(BuffIcon icon) {
  static const auto kSmall = DrawAll(kSmallBuffIconPixels, "-small");
  return kSmall[static_cast<int>(icon)];
}

const engine::Sprite& BigBuffIcon(BuffIcon icon) {
  // Kept apart from the small set, so the big icons are drawn only when one is first asked for.
  static const auto kBig = DrawAll(kBigBuffIconPixels, "-big");
  return kBig[static_cast<int>(icon)];
}

}  // namespace content
