#pragma once
// Collider sizes as Bullet can take them: finite, positive, never below a sliver.

#include <algorithm>
#include <cmath>

namespace engine {

// Below this a shape is numerically meaningless to Bullet (units).
constexpr float kMinShapeSize = 1e-3f;

inline float ShapeSize(float value) {
  return std::isfinite(value) ? std::max(std::abs(value), kMinShapeSize) : kMinShapeSize;
}

}  // namespace engine
