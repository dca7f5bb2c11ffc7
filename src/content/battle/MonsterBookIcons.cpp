#include "content/battle/MonsterBookIcons.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/characters/MonsterKinds.h"
#include "platform/ui/Sprite.h"

namespace content {
namespace {

using glm::vec2;
using glm::vec4;

// A painted layer: inside where the distance (sprite units, negative inside) is below zero.
struct Layer {
  float distance;
  vec4 colour;
};

float Ellipse(vec2 p, vec2 centre, vec2 radii) {
  const vec2 q = (p - centre) / radii;
  return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

vec4 Opaque(glm::vec3 c) {
  return {c, 1.0f};
}

// Darker than the skin, so the eyes read on pale kinds too; glowing kinds show their glow.
vec4 EyeColour(const CharacterShape& s) {
  const glm::vec3 glow = s.eyeGlow;
  return glow == glm::vec3(0.0f) ? vec4(0.05f, 0.05f, 0.05f, 1.0f) : Opaque(glow);
}

// Back to front: collar, horns, head, eyes, mouth. Head width follows the kind's head size
// relative to its torso, so a brute's small head and an imp's big one differ at a glance.
std::vector<Layer> Face(vec2 p, const CharacterShape& s) {
  const float headRadius = std::clamp(0.22f * s.headSize / 0.32f, 0.18f, 0.3f);
  const vec2 head{0.5f, 0.56f};
  const float collarWidth = std::clamp(0.42f * s.torsoWidth / 0.5f, 0.3f, 0.48f);
  std::vector<Layer> layers;
  layers.push_back({Ellipse(p, {0.5f, 0.06f}, {collarWidth, 0.22f}), s.torsoColor});
  if (s.horns)
    for (float side : {-1.0f, 1.0f})
      layers.push_back(
          {Ellipse(p, head + vec2(side * headRadius * 0.75f, headRadius * 0.95f), {0.045f, 0.11f}),
           s.legColor});
  layers.push_back({Ellipse(p, head, {headRadius, headRadius * 1.08f}), s.skinColor});
  for (float side : {-1.0f, 1.0f})
    layers.push_back({Ellipse(p, head + vec2(side * headRadius * 0.4f, headRadius * 0.15f),
                              vec2(headRadius * 0.17f, headRadius * 0.13f)),
                      EyeColour(s)});
  layers.push_back({Ellipse(p, head - vec2(0.0f, headRadius * 0.5f),
                            vec2(headRadius * 0.35f, headRadius * 0.08f)),
                    vec4(0.1f, 0.03f, 0.03f, 1.0f)});
  return layers;
}

// Each pixel takes the colour of the front-most layer over it, with a one-pixel soft edge.
engine::Sprite Draw(int kind) {
  const CharacterShape& shape = MonsterKinds()[kind].shape;
  const int n = kMonsterIconPixels;
  const float pixel = 1.0f / n;
  std::vector<std::uint8_t> rgba(n * n * 4, 0);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const vec2 p{(x + 0.5f) * pixel, (y + 0.5f) * pixel};
      vec4 out{0.0f};
      for (const Layer& layer : Face(p, shape)) {
        const float cover = std::clamp(0.5f - layer.distance / pixel, 0.0f, 1.0f);
        out = glm::mix(out, vec4(glm::vec3(layer.colour), 1.0f), cover);
      }
      std::uint8_t* texel = &rgba[(y * n + x) * 4];
      for (int c = 0; c < 4; ++c) texel[c] = static_cast<std::uint8_t>(out[c] * 255.0f + 0.5f);
    }
  return engine::Sprite("monster-" + std::to_string(kind), n, n, std::move(rgba));
}

std::array<engine::Sprite, kMonsterKindCount> DrawAll() {
  std::array<engine::Sprite, kMonsterKindCount> icons;
  for (int kind = 0; kind < kMonsterKindCount; ++kind) icons[kind] = Draw(kind);
  return icons;
}

}  // namespace

const engine::Sprite& MonsterIcon(int kind) {
  static const auto kIcons = DrawAll();
  return kIcons[kind];
}

}  // namespace content
