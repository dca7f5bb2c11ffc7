#pragma once
// A picture for an Image: a name and RGBA8 pixels, rows bottom-up like GL textures. Copies share
// the pixels, so a sprite drawn in code at start-up can be handed to any number of images; two
// copies compare equal. A border marks the rows and columns at the edges that an Image keeps at a
// fixed size (nine-slice) while the middle stretches.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Sprite {
 public:
  // No picture: an Image with it draws a plain rectangle in its colour.
  Sprite() = default;
  // Throws std::invalid_argument unless rgba holds width × height × 4 bytes and both are > 0.
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);
  // As above with a border: left, bottom, right, top in pixels. Throws std::invalid_argument
  // unless each is >= 0 and left + right < width, bottom + top < height, so a middle remains.
  Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba, glm::vec4 border);
  // Every pixel the same colour (0..1 per channel).
  static Sprite Solid(std::string name, int width, int height, glm::vec4 color);

  bool empty() const { return !pixels_; }
  explicit operator bool() const { return !empty(); }
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Left, bottom, right, top in pixels; all 0 (the default) stretches the whole picture.
  glm::vec4 border() const { return border_; }
  bool sliced() const { return border_ != glm::vec4(0.0f); }
  // width × height × 4 bytes, or nullptr when empty; its address identifies the picture.
  const std::vector<std::uint8_t>* pixels() const { return pixels_.get(); }
  glm::u8vec4 pixel(int x, int y) const;  // throws std::out_of_range outside the picture

  bool operator==(const Sprite& other) const { return pixels_ == other.pixels_; }

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  glm::vec4 border_{0.0f};
  std::shared_ptr<const std::vector<std::uint8_t>> pixels_;
};

}  // namespace engine
