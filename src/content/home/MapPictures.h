#pragma once
// The maps' pictures, drawn in code: a view across the arena (sky, far wall, floor with its
// grid, pillars and a few monsters) in each map's own palette, as a small icon and as the home
// screen's background.

#include <glm/glm.hpp>

#include "platform/ui/Sprite.h"

namespace content {

struct MapPalette {
  glm::vec3 skyTop;
  glm::vec3 skyLow;
  glm::vec3 wall;
  glm::vec3 floor;
  glm::vec3 grid;
  glm::vec3 monster;
};

// Pixels of the pictures: the icon is shown at about 640 x 360 canvas units; the background is
// stretched over the screen and dimmed, so its edges may stay soft.
inline constexpr glm::ivec2 kMapIconPixels{320, 180};
inline constexpr glm::ivec2 kMapBackgroundPixels{480, 270};

engine::Sprite DrawMapView(const char* name, const MapPalette& palette, glm::ivec2 pixels);

}  // namespace content
