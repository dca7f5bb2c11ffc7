#include "content/home/MapPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace content {
namespace {

// Fractions of the picture's height, from the bottom.
constexpr float kHorizon = 0.58f;
constexpr float kWallTop = 0.70f;
constexpr int kGridLines = 9;

struct Figure {
  float x;      // across, 0..1
  float depth;  // 0 near, 1 at the wall
  float size;   // height as a fraction of the picture at the nearest row
};
// Pillars in the arena and a small crowd coming at the viewer.
constexpr Figure kPillars[] = {{0.22f, 0.55f, 0.30f}, {0.78f, 0.50f, 0.30f}};
constexpr Figure kMonsters[] = {{0.45f, 0.35f, 0.16f},
                                {0.56f, 0.42f, 0.15f},
                                {0.38f, 0.60f, 0.13f},
                                {0.64f, 0.68f, 0.12f},
                                {0.50f, 0.75f, 0.11f}};

glm::vec3 Ground(const MapPalette& p, float u, float v) {
  // Perspective: rows near the horizon are far away.
  const float depth = std::clamp(v / kHorizon, 0.0f, 1.0f);
  const float distance = 1.0f / (1.05f - depth);
  const float across = (u - 0.5f) * distance;
  const float lineA = std::abs(std::fmod(distance * 2.0f, 1.0f) - 0.5f);
  const float lineB = std::abs(std::fmod(across * kGridLines * 0.25f + 100.0f, 1.0f) - 0.5f);
  const bool onLine = lineA > 0.47f || lineB > 0.47f;
  const glm::vec3 base = onLine ? p.grid : p.floor;
  // Far floor fades into the wall's colour, as in a haze.
  return glm::mix(base, p.wall, depth * depth * 0.6f);
}

glm::vec3 Background(const MapPalette& p, float u, float v) {
  if (v < kHorizon) return Ground(p, u, v);
  if (v < kWallTop) {
    const bool seam = std::abs(std::fmod(u * 12.0f, 1.0f) - 0.5f) > 0.46f;
    return seam ? p.wall * 0.7f : p.wall;
  }
  const float t = (v - kWallTop) / (1.0f - kWallTop);
  return glm::mix(p.skyLow, p.skyTop, t);
}

// Whether (u, v) falls inside a figure standing at its place: a pillar is a tall block, a
// monster a body with a head.
bool Inside(const Figure& f, float u, float v, float aspect, bool monster) {
  const float scale = 1.0f - f.depth * 0.6f;
  const float feet = kHorizon * (1.0f - f.depth) * 0.9f;
  const float height = f.size * scale;
  const float width = height * (monster ? 0.45f : 0.35f) / aspect;
  if (v < feet || v > feet + height) return false;
  if (!monster) return std::abs(u - f.x) < width * 0.5f;
  const float headTop = feet + height;
  const float headRadius = height * 0.18f;
  const float du = (u - f.x) * aspect;
  const float dv = v - (headTop - headRadius);
  if (du * du + dv * dv < headRadius * headRadius) return true;
  return v < headTop - 2.0f * headRadius && std::abs(u - f.x) < width * 0.5f;
}

glm::vec3 Pixel(const MapPalette& p, float u, float v, float aspect) {
  for (const Figure& f : kMonsters)
    if (Inside(f, u, v, aspect, true)) return p.monster;
  for (const Figure& f : kPillars)
    if (Inside(f, u, v, aspect, false)) return p.wall * 0.55f;
  return Background(p, u, v);
}

}  // namespace

engine::Sprite DrawMapView(const char* name, const MapPalette& palette, glm::ivec2 pixels) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(pixels.x) * pixels.y * 4);
  const float aspect = static_cast<float>(pixels.x) / pixels.y;
  for (int y = 0; y < pixels.y; ++y)
    for (int x = 0; x < pixels.x; ++x) {
      const glm::vec3 c = glm::clamp(
          Pixel(palette, (x + 0.5f) / pixels.x, (y + 0.5f) / pixels.y, aspect), 0.0f, 1.0f);
      std::uint8_t* out = &rgba[(static_cast<size_t>(y) * pixels.x + x) * 4];
      out[0] = static_cast<std::uint8_t>(c.x * 255.0f);
      out[1] = static_cast<std::uint8_t>(c.y * 255.0f);
      out[2] = static_cast<std::uint8_t>(c.z * 255.0f);
      out[3] = 255;
    }
  return engine::Sprite(name, pixels.x, pixels.y, std::move(rgba));
}

}  // namespace content
