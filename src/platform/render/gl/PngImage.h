#pragma once
// An 8-bit RGB or RGBA picture, rows top-down, with a PNG encoder and decoder over zlib:
// screenshots are written with it and the offscreen tests read them back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct PngImage {
  int width = 0;
  int height = 0;
  int channels = 3;                  // 3 (RGB) or 4 (RGBA)
  std::vector<std::uint8_t> pixels;  // width × height × channels, the top row first

  // (x, y) from the top-left; alpha 255 for RGB.
  glm::u8vec4 At(int x, int y) const;

  std::vector<std::uint8_t> Encode() const;
  // Writes the file; false with the reason in error when it cannot.
  bool Save(const std::string& path, std::string& error) const;

  // Reads 8-bit RGB and RGBA, not interlaced (what Encode writes); nullopt with the reason in
  // error for anything else.
  static std::optional<PngImage> Decode(const std::vector<std::uint8_t>& file, std::string& error);
  static std::optional<PngImage> Load(const std::string& path, std::string& error);
};

}  // namespace engine
