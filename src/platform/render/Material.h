#pragma once
// How a surface is shaded: its colour (alpha below 1 draws it see-through, after the solid
// ones), a glow that light does not dim, whether it is lit at all (tracers, flashes), and the
// pattern painted over the colour in the shader, so no texture has to be loaded.

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

enum class Surface : uint8_t {
  Plain,      // the colour alone
  Tiles,      // floor tiles a world unit across, each a little lighter or darker
  Panels,     // wall panels with seams and rivets
  Crate,      // planks in a frame
  Character,  // smooth, with a rim of light round the silhouette
};

struct Material {
  glm::vec4 color{1.0f};
  glm::vec3 emissive{0.0f};  // added after lighting
  bool unlit = false;        // colour as is, no light and no shade
  Surface surface = Surface::Plain;

  bool transparent() const { return color.w < 1.0f; }
};

}  // namespace engine
