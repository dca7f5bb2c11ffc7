#include "platform/render/ScreenTop.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// A face of the box cut by a few planes: at most a vertex more for each plane.
struct Polygon {
  std::array<glm::vec4, 8> points;
  int count = 0;
};

// The box's faces as corners, a corner's bits picking max over min on x, y and z.
constexpr std::array<std::array<int, 4>, 6> kFaces{
    {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}}};

// The part of the view's space that the screen's top can be reached from: in front of the near
// plane and between the left and right edges (clip space, each side positive inside). Above and
// below need no cut: a point above counts as the top, one below is lower than all else.
float Inside(const glm::vec4& clip, int plane) {
  switch (plane) {
    case 0:
      return clip.z + clip.w;
    case 1:
      return clip.w + clip.x;
    default:
      return clip.w - clip.x;
  }
}

Polygon Cut(const Polygon& in, int plane) {
  Polygon out;
  for (int i = 0; i < in.count; ++i) {
    const glm::vec4& a = in.points[i];
    const glm::vec4& b = in.points[(i + 1) % in.count];
    const float da = Inside(a, plane), db = Inside(b, plane);
    if (da >= 0.0f) out.points[out.count++] = a;
    if ((da >= 0.0f) != (db >= 0.0f)) out.points[out.count++] = glm::mix(a, b, da / (da - db));
  }
  return out;
}

}  // namespace

void ScreenTop::Add(const Bounds& world) {
  if (top_ >= 1.0f) return;
  std::array<glm::vec4, 8> clip;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{(i & 1) ? world.max.x : world.min.x, (i & 2) ? world.max.y : world.min.y,
                           (i & 4) ? world.max.z : world.min.z};
    clip[i] = viewProjection_ * glm::vec4(corner, 1.0f);
  }
  for (const auto& face : kFaces) {
    Polygon polygon;
    for (int corner : face) polygon.points[polygon.count++] = clip[corner];
    for (int plane = 0; plane < 3 && polygon.count > 0; ++plane) polygon = Cut(polygon, plane);
    for (int i = 0; i < polygon.count; ++i) {
      const glm::vec4& p = polygon.points[i];
      if (p.w > 0.0f) top_ = std::clamp(p.y / p.w, top_, 1.0f);
    }
  }
}

}  // namespace engine
