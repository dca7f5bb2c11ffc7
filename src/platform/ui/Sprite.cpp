/*
 * Checks and stores a picture's RGBA8 bytes, with an optional border. Both constructors throw
 * std::invalid_argument on bad input, and Solid builds its bytes and goes through the first of
 * them. Pixels lie row after row, four bytes each, in a constant buffer whose length is checked
 * once, so pixel only has to check its coordinates.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height) {
  // The parameter name has been moved from by now, so the messages read name_.
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("sprite '" + name_ + "': width and height must be positive, not " +
                                std::to_string(width) + " x " + std::to_string(height));
  // Widened before multiplying, since the product could overflow an int.
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (rgba.size() != expected)
    throw std::invalid_argument(
        "sprite '" + name_ + "': " + std::to_string(width) + " x " + std::to_string(height) +
        " RGBA8 needs " + std::to_string(expected) + " bytes, got " + std::to_string(rgba.size()));
  pixels_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
}

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
               glm::vec4 border)
    : Sprite(std::move(name), width, height, std::move(rgba)) {
  const auto fail = [&](const std::string& why) {
    throw std::invalid_argument("sprite '" + name_ + "': border " + std::to_string(border.x) +
                                ", " + std::to_string(border.y) + ", " + std::to_string(border.z) +
                                ", " + std::to_string(border.w) + " " + why);
  };
  // NaN fails every comparison, so it is refused with the negatives.
  if (!(glm::all(glm::greaterThanEqual(border, glm::vec4(0.0f))))) fail("must not be negative");
  // Strictly less, so that a middle remains: in 32 pixels 16 + 15 passes and 16 + 16 does not.
  if (!(border.x + border.z < static_cast<float>(width)))
    fail("leaves no middle column in " + std::to_string(width) + " pixels");
  if (!(border.y + border.w < static_cast<float>(height)))
    fail("leaves no middle row in " + std::to_string(height) + " pixels");
  border_ = border;
}

Sprite Sprite::Solid(std::string name, int width, int height, glm::vec4 color) {
  const glm::vec4 clamped = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
  // 0.2 becomes 51; clamping first keeps the product within a byte.
  const glm::u8vec4 texel(glm::round(clamped * 255.0f));
  // A negative size counts as 0 here, so the cast cannot make a huge count; the constructor then
  // refuses the size.
  const size_t count =
      static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
  std::vector<std::uint8_t> rgba;
  rgba.reserve(count * 4);
  for (size_t i = 0; i < count; ++i) rgba.insert(rgba.end(), {texel.x, texel.y, texel.z, texel.w});
  return Sprite(std::move(name), width, height, std::move(rgba));
}

glm::u8vec4 Sprite::pixel(int x, int y) const {
  if (empty() || x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("sprite '" + name_ + "': pixel (" + std::to_string(x) + ", " +
                            std::to_string(y) + ") is outside the picture");
  // In a picture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const size_t at =
      (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  const auto& p = *pixels_;
  return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

}  // namespace engine
