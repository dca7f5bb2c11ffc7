/*
 * Writes and reads 8-bit RGB or RGBA PNG files, with zlib doing the compression. Encode filters
 * each row, packs all rows as one stream and wraps it in chunks; Save checks the picture first and
 * then writes those bytes. Decode goes the other way: it collects the chunks, checks the header
 * before allocating, unpacks and then undoes the filters from the top row down. Both directions
 * share Predict, so a change to it must keep to the PNG format or files stop being readable
 * elsewhere.
 */
#include "platform/render/gl/PngImage.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <zlib.h>

namespace engine {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kFilterTypes = 5;  // none, sub, up, average, Paeth
// Past any screen (16384 × 16384); a damaged header cannot ask for gigabytes.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

// Most significant byte first, as PNG wants on any machine: 1280 becomes 0, 0, 5, 0.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::uint32_t Get32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The length counts the data alone, while the checksum covers the type and the data, hence start
// is taken after the length is written.
void Chunk(std::vector<std::uint8_t>& out, const char type[4],
           const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<std::uint32_t>(crc));
}

// Picks whichever neighbour lies closest to a + b - c. With a = 10, b = 20, c = 10 the estimate is
// 20, so b wins. Ties go to a, then b, then c; the format fixes this order, and another would
// decode wrongly.
std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// The predictor of byte i of a row from its left neighbour a, the byte above b and above-left c.
std::uint8_t Predict(int type, int a, int b, int c) {
  switch (type) {
    case 1:
      return static_cast<std::uint8_t>(a);
    case 2:
      return static_cast<std::uint8_t>(b);
    case 3:
      // Added as ints, so 200 and 100 average to 150 without wrapping.
      return static_cast<std::uint8_t>((a + b) / 2);
    case 4:
      return Paeth(a, b, c);
    default:
      return 0;
  }
}

// Filters one row with each predictor and keeps the one with the smallest sum of magnitudes,
// the usual cheap guess at what deflate packs best.
void FilterRow(const std::uint8_t* row, const std::uint8_t* above, size_t length, int bpp,
               std::vector<std::uint8_t>& out) {
  std::vector<std::uint8_t> best, trial(length);
  long bestScore = -1;
  for (int type = 0; type < kFilterTypes; ++type) {
    long score = 0;
    for (size_t i = 0; i < length; ++i) {
      // Neighbours are a whole pixel away, so red is predicted from red. Those outside the picture
      // count as 0.
      const int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
      const int b = above ? above[i] : 0;
      const int c = above && i >= static_cast<size_t>(bpp) ? above[i - bpp] : 0;
      // Wraps modulo 256: 5 predicted as 10 is stored as 251, and decoding adds 10 again and wraps
      // back to 5.
      trial[i] = static_cast<std::uint8_t>(row[i] - Predict(type, a, b, c));
      // Read as signed, so 251 counts as 5, a small error and not a large one.
      score +=
          static_cast<std::int8_t>(trial[i]) < 0 ? -static_cast<std::int8_t>(trial[i]) : trial[i];
    }
    // A score of -1 means nothing is kept yet. On a tie the earlier filter stays.
    if (bestScore >= 0 && score >= bestScore) continue;
    bestScore = score;
    best = trial;
    // Each stored row starts with its filter's number, making it one byte longer than the pixels.
    best.insert(best.begin(), static_cast<std::uint8_t>(type));
  }
  out.insert(out.end(), best.begin(), best.end());
}

bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

}  // namespace

glm::u8vec4 PngImage::At(int x, int y) const {
  // Rows lie top to bottom without padding: in an RGB picture 4 wide, (1, 2) starts at byte (2 × 4
  // + 1) × 3 = 27. An index past the end throws std::out_of_range.
  const std::uint8_t* p = &pixels.at((static_cast<size_t>(y) * width + x) * channels);
  return {p[0], p[1], p[2], channels == 4 ? p[3] : 255};
}

// Relies on the size, channel count and pixel count agreeing, which Save checks before calling.
std::vector<std::uint8_t> PngImage::Encode() const {
  const size_t stride = static_cast<size_t>(width) * channels;
  std::vector<std::uint8_t> filtered;
  filtered.reserve((stride + 1) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels.data() + stride * y;
    // The row above is passed as raw pixels, the same values the decoder has rebuilt by then.
    FilterRow(row, y > 0 ? row - stride : nullptr, stride, channels, filtered);
  }
  // The worst-case size; compress2 replaces it with the real one, to which the buffer is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(filtered.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()),
            Z_BEST_SPEED);
  packed.resize(packedSize);

  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  // Bit depth 8, colour type 2 (RGB) or 6 (RGBA), deflate, adaptive filters, no interlace.
  header.insert(header.end(), {8, static_cast<std::uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});

  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  Chunk(out, "IHDR", header);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

bool PngImage::Save(const std::string& path, std::string& error) const {
  // The signs are tested before the casts, which would turn a negative side into a huge number.
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      pixels.size() != static_cast<size_t>(width) * height * channels)
    return Fail(error, "the picture to save has no pixels or the wrong number of them");
  const std::vector<std::uint8_t> bytes = Encode();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return Fail(error, "cannot write " + path + ": " + std::strerror(errno));
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test below catches a late failure as well as
  // one in write.
  file.close();
  if (!file) return Fail(error, "writing " + path + " failed: " + std::strerror(errno));
  return true;
}

std::optional<PngImage> PngImage::Decode(const std::vector<std::uint8_t>& file,
                                         std::string& error) {
  if (file.size() < kSignature.size() ||
      std::memcmp(file.data(), kSignature.data(), kSignature.size()) != 0) {
    Fail(error, "not a PNG file");
    return std::nullopt;
  }
  PngImage image;
  std::vector<std::uint8_t> packed;
  bool sawHeader = false;
  // A chunk has 12 bytes around its data: length, type and checksum, 4 each.
  for (size_t at = kSignature.size(); at + 12 <= file.size();) {
    const std::uint32_t length = Get32(&file[at]);
    // A chunk that runs past the end stops the reading; the checks below decide whether enough was
    // found.
    if (at + 12 + length > file.size()) break;
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const std::uint8_t* data = &file[at + 8];
    if (type == "IHDR" && length >= 13) {
      image.width = static_cast<int>(Get32(data));
      image.height = static_cast<int>(Get32(data + 4));
      // Bytes 8, 9 and 12 of the header are the bit depth, the colour type and the interlacing.
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
        Fail(error, "only 8-bit RGB or RGBA PNG without interlacing is read");
        return std::nullopt;
      }
      image.channels = data[9] == 6 ? 4 : 3;
      sawHeader = true;
    } else if (type == "IDAT") {
      // The pixel data may be split over several chunks, which together form one zlib stream.
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  // A side too large for an int has turned negative in the cast and is refused here too.
  if (!sawHeader || image.width <= 0 || image.height <= 0) {
    Fail(error, "the PNG file has no usable header");
    return std::nullopt;
  }
  // Multiplied in 64 bits, and tested before the buffers are sized from it.
  if (static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
    Fail(error, "the PNG picture is larger than any screen this game draws");
    return std::nullopt;
  }
  const size_t stride = static_cast<size_t>(image.width) * image.channels;
  // One filter byte per row: a 2 × 2 RGB picture has a stride of 6 and unpacks to 14 bytes.
  std::vector<std::uint8_t> filtered((stride + 1) * image.height);
  uLongf size = static_cast<uLongf>(filtered.size());
  // Too much data makes uncompress fail; too little shows in the size it reports.
  if (uncompress(filtered.data(), &size, packed.data(), static_cast<uLong>(packed.size())) !=
          Z_OK ||
      size != filtered.size()) {
    Fail(error, "the PNG file's pixel data is damaged or short");
    return std::nullopt;
  }
  image.pixels.resize(stride * image.height);
  for (int y = 0; y < image.height; ++y) {
    const int type = filtered[(stride + 1) * y];
    if (type >= kFilterTypes) {
      Fail(error, "the PNG file has an unknown row filter");
      return std::nullopt;
    }
    const std::uint8_t* in = &filtered[(stride + 1) * y + 1];
    std::uint8_t* row = &image.pixels[stride * y];
    // Already rebuilt, since rows are handled from the top; the left neighbours in this row are
    // too.
    const std::uint8_t* above = y > 0 ? row - stride : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= static_cast<size_t>(image.channels) ? row[i - image.channels] : 0;
      const int b = above ? above[i] : 0;
      const int c =
          above && i >= static_cast<size_t>(image.channels) ? above[i - image.channels] : 0;
      row[i] = static_cast<std::uint8_t>(in[i] + Predict(type, a, b, c));
    }
  }
  return image;
}

std::optional<PngImage> PngImage::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Fail(error, "cannot read " + path);
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

}  // namespace engine
