// What a view sees: meshes in front, at the edges and straddling them count as seen; behind
// the eye, beyond the far plane and wide to a side they do not, scaled by their placement.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ViewFrustum.h"

namespace {

TEST(ViewFrustum, SeesWhatIsInsideOrStraddlingAndNothingWhollyOutside) {
  // From the origin along -Z, 90 degrees high and across, 1 to 50 units deep.
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
  const engine::ViewFrustum frustum(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f) *
                                    view);
  const engine::Bounds unit{glm::vec3(-0.5f), glm::vec3(0.5f)};
  struct Case {
    const char* name;
    glm::vec3 at;
    float scale;
    bool seen;
  };
  for (const Case& c :
       {Case{"ahead", {0, 0, -10}, 1, true},
        Case{"straddling the left edge", {-10.5f, 0, -10}, 1, true},
        Case{"wide to the left", {-12, 0, -10}, 1, false},
        Case{"but large enough to reach in", {-12, 0, -10}, 4, true},
        Case{"above", {0, 12, -10}, 1, false}, Case{"behind the eye", {0, 0, 5}, 1, false},
        Case{"round the near plane", {0, 0, -0.5f}, 1, true},
        Case{"past the far plane", {0, 0, -52}, 1, false},
        Case{"at the far plane", {0, 0, -50.4f}, 1, true}}) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), c.at), glm::vec3(c.scale));
    EXPECT_EQ(frustum.Sees(unit, model), c.seen) << c.name;
  }
}

}  // namespace
