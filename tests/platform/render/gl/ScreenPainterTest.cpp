// The copy of a picture a quad reads: the full size near one texel to a pixel and when
// stretched, each halving once the quad is nearer its size than the one before, never past the
// smallest copy, and the larger shrinking of the two axes deciding.
#include <gtest/gtest.h>

#include "platform/render/gl/ScreenPainter.h"

namespace {

struct LevelCase {
  glm::vec2 texels, pixels;
  int level;
};

TEST(ScreenPainter, AQuadReadsTheCopyNearestItsSizeOnScreen) {
  constexpr int kLevels = 5;
  const LevelCase cases[] = {
      {{64, 64}, {64, 64}, 0},   // a texel to a pixel
      {{12, 40}, {12, 49}, 0},   // a slice's edge stretched
      {{40, 12}, {389, 12}, 0},  // stretched far along one axis
      {{64, 64}, {51, 51}, 0},   // a little smaller: the full size is still nearer
      {{64, 64}, {46, 46}, 0},   // shrunk just short of half a level
      {{64, 64}, {45, 45}, 1},   // just past it
      {{64, 64}, {33, 33}, 1},   // about half
      {{64, 64}, {23, 23}, 1},   // just short of one and a half levels
      {{64, 64}, {22, 22}, 2},   // just past them
      {{64, 64}, {10, 10}, 3},   // about a sixth
      {{64, 64}, {4, 4}, 4},     // a sixteenth: the smallest copy
      {{64, 64}, {1, 1}, 4},     // smaller still: no smaller copy to read
      {{64, 16}, {64, 4}, 2},    // the larger shrinking decides
      {{64, -64}, {16, 16}, 2},  // a picture read upside down
      {{64, 64}, {0, 16}, 0},    // nothing drawn
  };
  for (const LevelCase& c : cases) {
    EXPECT_EQ(engine::ScreenPainter::Level(c.texels, c.pixels, kLevels), c.level)
        << c.texels.x << "x" << c.texels.y << " texels on " << c.pixels.x << "x" << c.pixels.y
        << " pixels";
  }
}

}  // namespace
