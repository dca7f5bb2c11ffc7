#include "platform/render/gl/UiAtlas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {

// Texels of the picture's own edge repeated around it: the smallest copy then blends nothing of
// the neighbours in.
constexpr int kPicturePad = 1 << (UiAtlas::kLevels - 1);
// A clear texel around a text, so filtering at its edge reads nothing else.
constexpr int kTextPad = 1;

// The painter picks the copy per quad; only the one is filtered, not a blend of two.
void SetFiltering(bool mipmapped) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The place's pixels: the picture in the middle, its edge texels repeated out to the rim.
std::vector<std::uint8_t> Padded(const std::uint8_t* rgba, glm::ivec2 size, glm::ivec2 slot) {
  std::vector<std::uint8_t> out(static_cast<size_t>(slot.x) * slot.y * 4);
  for (int y = 0; y < slot.y; ++y) {
    const int sy = std::clamp(y - kPicturePad, 0, size.y - 1);
    for (int x = 0; x < slot.x; ++x) {
      const int sx = std::clamp(x - kPicturePad, 0, size.x - 1);
      std::copy_n(rgba + (static_cast<size_t>(sy) * size.x + sx) * 4, 4,
                  out.data() + (static_cast<size_t>(y) * slot.x + x) * 4);
    }
  }
  return out;
}

// Half the size each way, each texel the mean of four.
std::vector<std::uint8_t> Halved(const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
  const glm::ivec2 half = size / 2;
  std::vector<std::uint8_t> out(static_cast<size_t>(half.x) * half.y * 4);
  const auto at = [&](int x, int y, int c) {
    return static_cast<int>(rgba[(static_cast<size_t>(y) * size.x + x) * 4 + c]);
  };
  for (int y = 0; y < half.y; ++y)
    for (int x = 0; x < half.x; ++x)
      for (int c = 0; c < 4; ++c) {
        const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                        at(2 * x + 1, 2 * y + 1, c);
        out[(static_cast<size_t>(y) * half.x + x) * 4 + c] =
            static_cast<std::uint8_t>((sum + 2) / 4);
      }
  return out;
}

GLuint OwnTexture(const std::uint8_t* rgba, glm::ivec2 size, int pitch, bool mipmapped) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  SetFiltering(mipmapped);
  return id;
}

}  // namespace

UiAtlas::UiAtlas() : pictures_({kSize, kSize}, kPicturePad), texts_({kSize, kSize}, 2) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexStorage2D(GL_TEXTURE_2D, kLevels, GL_RGBA8, kSize, kSize);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kLevels - 1);
  SetFiltering(true);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  const UiTexture patch = AddPicture(white, {1, 1});
  white_ = (patch.uvMin + patch.uvMax) * 0.5f;
}

UiAtlas::~UiAtlas() {
  glDeleteTextures(1, &texture_);
}

void UiAtlas::NoteFull(const char* what, glm::ivec2 size) {
  // Once: drawing goes on, a call more for each such image.
  if (notedFull_) return;
  notedFull_ = true;
  Log::Line(std::string("the widgets' atlas has no room for a ") + what + " of " +
            std::to_string(size.x) + "x" + std::to_string(size.y) +
            "; it and any more get textures of their own");
}

glm::vec2 UiAtlas::Uv(glm::ivec2 texel) const {
  return glm::vec2(texel) / static_cast<float>(kSize);
}

UiTexture UiAtlas::AddPicture(const std::uint8_t* rgba, glm::ivec2 size) {
  UiTexture out;
  out.size = size;
  out.mipmapped = true;
  out.place = pictures_.Add(size + 2 * kPicturePad, kSize - texts_.used());
  if (!out.place) {
    NoteFull("picture", size);
    out.id = OwnTexture(rgba, size, size.x, true);
    return out;
  }
  out.id = texture_;
  out.inPictures = true;
  const glm::ivec2 min = out.place->min, slot = out.place->size;
  std::vector<std::uint8_t> level = Padded(rgba, size, slot);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (int l = 0; l < kLevels; ++l) {
    if (l > 0) level = Halved(level, slot >> (l - 1));
    glTexSubImage2D(GL_TEXTURE_2D, l, min.x >> l, min.y >> l, slot.x >> l, slot.y >> l, GL_RGBA,
                    GL_UNSIGNED_BYTE, level.data());
  }
  out.uvMin = Uv(min + kPicturePad);
  out.uvMax = Uv(min + kPicturePad + size);
  return out;
}

UiTexture UiAtlas::AddText(const std::uint8_t* rgba, glm::ivec2 size, int pitch) {
  UiTexture out;
  out.size = size;
  out.place = texts_.Add(size + 2 * kTextPad, kSize - pictures_.used());
  if (!out.place) {
    NoteFull("text", size);
    out.id = OwnTexture(rgba, size, pitch, false);
    // Rows top-down: the bottom of the drawn quad reads the last row.
    out.uvMin = {0.0f, 1.0f};
    out.uvMax = {1.0f, 0.0f};
    return out;
  }
  out.id = texture_;
  // The texts' rows count down from the top of the sheet.
  const glm::ivec2 slot = out.place->size;
  const glm::ivec2 min{out.place->min.x, kSize - out.place->min.y - slot.y};
  std::vector<std::uint8_t> padded(static_cast<size_t>(slot.x) * slot.y * 4, 0);
  for (int y = 0; y < size.y; ++y)
    std::copy_n(rgba + static_cast<size_t>(y) * pitch * 4, static_cast<size_t>(size.x) * 4,
                padded.data() + ((static_cast<size_t>(y) + kTextPad) * slot.x + kTextPad) * 4);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, min.x, min.y, slot.x, slot.y, GL_RGBA, GL_UNSIGNED_BYTE,
                  padded.data());
  const glm::ivec2 first = min + kTextPad;
  out.uvMin = Uv({first.x, first.y + size.y});
  out.uvMax = Uv({first.x + size.x, first.y});
  return out;
}

void UiAtlas::Remove(const UiTexture& texture) {
  if (!texture.place) {
    if (texture.id != 0 && texture.id != texture_) glDeleteTextures(1, &texture.id);
    return;
  }
  (texture.inPictures ? pictures_ : texts_).Remove(*texture.place);
}

}  // namespace engine
