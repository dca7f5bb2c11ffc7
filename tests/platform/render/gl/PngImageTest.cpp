// The screenshot format: what is written reads back the same, and damaged files are refused
// with a reason.
#include <gtest/gtest.h>

#include "platform/render/gl/PngImage.h"

namespace {

using engine::PngImage;

// Builds a test picture whose bytes depend on column, row and channel, so shifted rows or swapped
// channels would show up. Sums past 255 wrap in the cast: x 36, y 20, channel 3 gives 782 ^ 720 =
// 478, stored as 222.
PngImage Gradient(int width, int height, int channels) {
  PngImage image;
  image.width = width;
  image.height = height;
  image.channels = channels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c)
        image.pixels.push_back(static_cast<std::uint8_t>((x * 7 + y * 13 + c * 90) ^ (x * y)));
  return image;
}

TEST(PngImage, ReadsBackWhatItWroteInRgbAndRgba) {
  for (int channels : {3, 4}) {
    // Unequal sides, so swapping width and height could not pass unnoticed.
    const PngImage original = Gradient(37, 21, channels);
    std::string error;
    const auto decoded = PngImage::Decode(original.Encode(), error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 21);
    EXPECT_EQ(decoded->channels, channels);
    EXPECT_EQ(decoded->pixels, original.pixels);
  }
}

TEST(PngImage, AtReadsFromTheTopLeft) {
  PngImage image;
  image.width = 2;
  image.height = 2;
  // Twelve bytes for four pixels, three to each and the top row first; with no alpha stored, At
  // must supply 255.
  image.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(image.At(1, 0), glm::u8vec4(4, 5, 6, 255));
  EXPECT_EQ(image.At(0, 1), glm::u8vec4(7, 8, 9, 255));
}

TEST(PngImage, RefusesDamagedFilesWithAReason) {
  const std::vector<std::uint8_t> good = Gradient(8, 8, 3).Encode();
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  std::vector<std::uint8_t> notPng = good;
  notPng[1] = 'X';
  std::vector<std::uint8_t> hugeHeader = good;
  // The width follows the 8-byte signature and the chunk's 4-byte length and 4-byte type, highest
  // byte first, so 8 becomes 0x7f000008, over two billion.
  hugeHeader[16] = 0x7f;  // width's top byte
  for (const auto& bytes : {truncated, notPng, hugeHeader, std::vector<std::uint8_t>{}}) {
    std::string error;
    EXPECT_FALSE(PngImage::Decode(bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PngImage, SaveReportsAFolderThatCannotBeWritten) {
  std::string error;
  EXPECT_FALSE(Gradient(4, 4, 3).Save("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  // With no size or pixels set there is nothing to encode, so Save must fail whatever the path.
  PngImage empty;
  EXPECT_FALSE(empty.Save("/tmp/never.png", error));
}

}  // namespace
