#pragma once
// One texture that holds the pictures and rendered texts the widgets show, so a whole screen of
// them draws in one call. Pictures keep a chain of smaller copies (they are often shown smaller
// than painted); texts are shown a texel to a pixel and keep only the full size. A white patch
// serves plain rectangles. What does not fit gets a texture of its own (UiTexture says which).

#include <cstdint>
#include <optional>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/render/AtlasPacker.h"

namespace engine {

// Where an image's pixels are: the texture and the corners as drawn, uvMin at the bottom-left.
struct UiTexture {
  GLuint id = 0;
  glm::ivec2 size{0};  // pixels
  glm::vec2 uvMin{0.0f}, uvMax{1.0f};
  bool mipmapped = false;  // smaller copies to sample when shown smaller
  // The place held in the atlas; none for a texture of its own.
  std::optional<AtlasPacker::Place> place;
  bool inPictures = false;  // which of the atlas's two parts holds it
};

class UiAtlas {
 public:
  static constexpr int kSize = 2048;  // texels a side; every OpenGL ES 3 context offers it
  static constexpr int kLevels = 5;   // full size and four halvings for the pictures

  UiAtlas();
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // RGBA8, rows bottom-up, tightly packed.
  UiTexture AddPicture(const std::uint8_t* rgba, glm::ivec2 size);
  // RGBA8, rows top-down, pitch in pixels.
  UiTexture AddText(const std::uint8_t* rgba, glm::ivec2 size, int pitch);
  // Frees the place (or the texture of its own).
  void Remove(const UiTexture& texture);

  GLuint texture() const { return texture_; }
  // A texture coordinate inside the white patch.
  glm::vec2 white() const { return white_; }

 private:
  glm::vec2 Uv(glm::ivec2 texel) const;
  void NoteFull(const char* what, glm::ivec2 size);

  GLuint texture_ = 0;
  // The two share the sheet: the pictures' rows from the bottom, aligned for the smaller
  // copies, the texts' from the top, so either may take what the other leaves.
  AtlasPacker pictures_;
  AtlasPacker texts_;
  glm::vec2 white_{0.0f};
  bool notedFull_ = false;
};

}  // namespace engine
