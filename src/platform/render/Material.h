#pragma once
// How a surface is shaded: its colour (alpha below 1 draws it see-through, after the solid
// ones), a glow that light does not dim, and whether it is lit at all (tracers, flashes).

#include <glm/glm.hpp>

namespace engine {

struct Material {
  glm::vec4 color{1.0f};
  glm::vec3 emissive{0.0f};  // added after lighting
  bool unlit = false;        // colour as is, no light and no shade

  bool transparent() const { return color.w < 1.0f; }
};

}  // namespace engine
