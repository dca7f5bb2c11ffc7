// How high a view's boxes reach on the screen: the top of what is ahead, nothing of what is
// behind the eye, and of what runs past the eye only its part in view.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ScreenTop.h"

namespace {

// From the origin along -Z, 90 degrees high and across, 1 to 50 units deep: a point's
// normalised height is y / -z.
glm::mat4 View() {
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f});
  return glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 50.0f) * view;
}

TEST(ScreenTop, ReachesTheHighestPointOfWhatLiesInFrontOfTheEye) {
  struct Case {
    const char* name;
    engine::Bounds box;
    float top;
  };
  for (const Case& c : {
           Case{"ahead: its near top edge", {{-1, -1, -11}, {1, 2, -9}}, 2.0f / 9.0f},
           Case{"behind the eye", {{-1, -1, 1}, {1, 2, 3}}, -1.0f},
           Case{"a floor from behind the eye to far ahead: its far edge",
                {{-5, -2, -20}, {5, -1.9f, 5}},
                -1.9f / 20.0f},
           Case{"a wall past the eye reaching above it", {{-3, -2, -20}, {-2.5f, 3, 5}}, 1.0f},
           Case{"a wall past the eye out to the right: its top where it comes into view",
                {{30, -2, -40}, {31, 3, 5}},
                3.0f / 30.0f},
           Case{"above the view", {{-1, 60, -11}, {1, 61, -9}}, 1.0f},
       }) {
    engine::ScreenTop top(View());
    top.Add(c.box);
    EXPECT_NEAR(top.top(), c.top, 1e-4f) << c.name;
  }
}

TEST(ScreenTop, TakesTheHighestOfSeveralAndStartsAtTheBottom) {
  engine::ScreenTop top(View());
  EXPECT_EQ(top.top(), -1.0f);
  top.Add({{-1, -1, -11}, {1, 2, -9}});
  top.Add({{-1, -3, -11}, {1, -2, -9}});
  EXPECT_NEAR(top.top(), 2.0f / 9.0f, 1e-4f);
  top.AddAll();
  EXPECT_EQ(top.top(), 1.0f);
}

}  // namespace
