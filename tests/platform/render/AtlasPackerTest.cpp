// The atlas's bookkeeping: places inside the sheet, aligned, never overlapping; a full sheet
// refuses; given-back space serves again, and an emptied sheet takes a place of its full height.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/AtlasPacker.h"

namespace {

using engine::AtlasPacker;

bool Overlap(const AtlasPacker::Place& a, const AtlasPacker::Place& b) {
  const glm::ivec2 aMax = a.min + a.size, bMax = b.min + b.size;
  return a.min.x < bMax.x && b.min.x < aMax.x && a.min.y < bMax.y && b.min.y < aMax.y;
}

// Labels of a few heights and many widths, as a screen of texts asks for them.
glm::ivec2 Label(int i) {
  return {13 + (i * 37) % 190, 9 + (i % 4) * 11};
}

std::vector<AtlasPacker::Place> FillUp(AtlasPacker& packer) {
  std::vector<AtlasPacker::Place> placed;
  for (int i = 0; i < 10000; ++i) {
    const auto place = packer.Add(Label(i));
    if (!place) break;
    placed.push_back(*place);
  }
  return placed;
}

TEST(AtlasPacker, PlacesAreAlignedInsideTheSheetAndApartUntilItIsFull) {
  for (const int align : {1, 2, 16}) {
    SCOPED_TRACE("align " + std::to_string(align));
    AtlasPacker packer({512, 256}, align);
    const auto placed = FillUp(packer);
    ASSERT_GT(placed.size(), 20u);
    int area = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
      const AtlasPacker::Place& p = placed[i];
      EXPECT_EQ(p.min.x % align, 0);
      EXPECT_EQ(p.min.y % align, 0);
      EXPECT_EQ(p.size.x % align, 0);
      EXPECT_EQ(p.size.y % align, 0);
      EXPECT_GE(p.size.x, Label(static_cast<int>(i)).x);
      EXPECT_GE(p.size.y, Label(static_cast<int>(i)).y);
      EXPECT_TRUE(p.min.x >= 0 && p.min.y >= 0 && p.min.x + p.size.x <= 512 &&
                  p.min.y + p.size.y <= 256);
      for (size_t j = 0; j < i; ++j) ASSERT_FALSE(Overlap(p, placed[j])) << i << " and " << j;
      area += p.size.x * p.size.y;
    }
    EXPECT_GT(area, 512 * 256 / 2) << "rows of about one height waste little";
  }
}

TEST(AtlasPacker, GivenBackSpaceServesAgainAndAnEmptySheetTakesItsFullHeight) {
  AtlasPacker packer({256, 128}, 2);
  auto placed = FillUp(packer);
  ASSERT_FALSE(packer.Add({40, 20})) << "full";
  // Every other one given back: the same sizes fit again, apart from those still held.
  std::vector<AtlasPacker::Place> kept;
  for (size_t i = 0; i < placed.size(); ++i) {
    if (i % 2 == 0) {
      kept.push_back(placed[i]);
      continue;
    }
    packer.Remove(placed[i]);
  }
  for (size_t i = 1; i < placed.size(); i += 2) {
    const auto again = packer.Add(Label(static_cast<int>(i)));
    ASSERT_TRUE(again) << i;
    for (const auto& k : kept) ASSERT_FALSE(Overlap(*again, k));
    kept.push_back(*again);
  }
  for (const auto& k : kept) packer.Remove(k);
  EXPECT_TRUE(packer.Add({256, 128})) << "the rows were closed";
}

TEST(AtlasPacker, RefusesWhatCannotBePlaced) {
  // 62 wide with an alignment of 4: 60 fits, 61 rounds up past the edge.
  for (const glm::ivec2 size :
       {glm::ivec2(0, 8), glm::ivec2(8, -1), glm::ivec2(61, 8), glm::ivec2(8, 65)}) {
    AtlasPacker packer({62, 64}, 4);
    EXPECT_FALSE(packer.Add(size)) << size.x << "x" << size.y;
    EXPECT_TRUE(packer.Add({60, 64})) << "a refusal takes nothing";
  }
  // Below a height: no row opens past it, the rows open already still take what fits.
  AtlasPacker packer({64, 64}, 4);
  ASSERT_TRUE(packer.Add({48, 16}, 20));
  EXPECT_FALSE(packer.Add({32, 16}, 20)) << "a second row would end at 32";
  EXPECT_TRUE(packer.Add({16, 14}, 20)) << "beside the first";
  EXPECT_EQ(packer.used(), 16);
}

}  // namespace
