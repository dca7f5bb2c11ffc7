// The shadow map's view holds the whole arena for every sun, and looks along the light.
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/ShadowFrustum.h"

namespace {

using engine::Bounds;
using engine::ShadowFrustum;

glm::vec3 Project(const glm::mat4& m, glm::vec3 p) {
  const glm::vec4 c = m * glm::vec4(p, 1.0f);
  return glm::vec3(c) / c.w;
}

TEST(ShadowFrustum, HoldsEveryCornerOfTheArenaAndTouchesItsEdges) {
  // A 40 x 40 arena floor with walls and characters up to 8 units.
  const Bounds arena{{-20.0f, -0.5f, -20.0f}, {20.0f, 8.0f, 20.0f}};
  const glm::vec3 suns[] = {
      {0.3f, -0.8f, 0.5f}, {0.0f, -1.0f, 0.0f}, {-1.0f, -0.2f, 0.0f}, {0.5f, -0.5f, -0.7f}};
  for (glm::vec3 sun : suns) {
    SCOPED_TRACE("sun (" + std::to_string(sun.x) + ", " + std::to_string(sun.y) + ", " +
                 std::to_string(sun.z) + ")");
    const glm::mat4 m = ShadowFrustum::Cover(arena, sun);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p{(corner & 1) ? arena.max.x : arena.min.x,
                        (corner & 2) ? arena.max.y : arena.min.y,
                        (corner & 4) ? arena.max.z : arena.min.z};
      const glm::vec3 c = Project(m, p);
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    // Inside, and tight: no texels wasted beyond the arena.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], -1.0f, 1e-4f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], 1.0f, 1e-4f) << "axis " << axis;
    }
    // Along the light, depth grows: the point nearer the sun is in front.
    const glm::vec3 centre = arena.center();
    EXPECT_LT(Project(m, centre - glm::normalize(sun)).z, Project(m, centre).z);
    // A point and its shadow on the floor fall on the same texel.
    const glm::vec3 head = centre + glm::vec3(1.0f, 2.0f, -1.0f);
    const glm::vec3 shadow = head + glm::normalize(sun) * 1.5f;
    EXPECT_NEAR(Project(m, head).x, Project(m, shadow).x, 1e-4f);
    EXPECT_NEAR(Project(m, head).y, Project(m, shadow).y, 1e-4f);
  }
}

}  // namespace
