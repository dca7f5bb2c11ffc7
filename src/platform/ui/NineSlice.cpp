#include "platform/ui/NineSlice.h"

#include <algorithm>

namespace engine {

namespace {

// The factor that makes two opposite corners fit a side of that length, at most 1.
float Fit(float length, float first, float second) {
  const float both = first + second;
  return both > length ? std::max(length, 0.0f) / both : 1.0f;
}

// Moves every line right of the cut onto it; the one inside the cut column gets the texture
// coordinate in proportion, so the kept part of the picture is not squeezed.
void CutAt(std::array<float, 4>& x, std::array<float, 4>& u, float cut) {
  for (int k = 1; k < 4; ++k) {
    if (x[k] <= cut) continue;
    const float span = x[k] - x[k - 1];
    const float t = span > 0.0f ? (cut - x[k - 1]) / span : 0.0f;
    const float uCut = u[k - 1] + (u[k] - u[k - 1]) * t;
    for (int j = k; j < 4; ++j) {
      x[j] = cut;
      u[j] = uCut;
    }
    return;
  }
}

}  // namespace

NineSlice NineSlice::Layout(const Rect& rect, glm::vec4 corners, glm::vec2 spriteSize,
                            glm::vec4 spriteBorder, float fill) {
  const glm::vec2 size = glm::max(rect.size, glm::vec2(0.0f));
  const float fit = std::min(Fit(size.x, corners.x, corners.z), Fit(size.y, corners.y, corners.w));
  corners *= fit;
  const glm::vec2 max = rect.min + size;
  const glm::vec4 uv = spriteBorder / glm::vec4(spriteSize, spriteSize);
  NineSlice slice;
  slice.x = {rect.min.x, rect.min.x + corners.x, max.x - corners.z, max.x};
  slice.y = {rect.min.y, rect.min.y + corners.y, max.y - corners.w, max.y};
  slice.u = {0.0f, uv.x, 1.0f - uv.z, 1.0f};
  slice.v = {0.0f, uv.y, 1.0f - uv.w, 1.0f};
  if (fill < 1.0f) CutAt(slice.x, slice.u, rect.min.x + size.x * std::max(fill, 0.0f));
  return slice;
}

Rect NineSlice::Cell(int column, int row) const {
  const glm::vec2 min{x.at(column), y.at(row)};
  return Rect{min, glm::vec2(x.at(column + 1), y.at(row + 1)) - min};
}

glm::vec4 NineSlice::CellUv(int column, int row) const {
  return {u.at(column), v.at(row), u.at(column + 1), v.at(row + 1)};
}

}  // namespace engine
