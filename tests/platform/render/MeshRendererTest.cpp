// Which mesh a renderer draws from where: its own while it spans enough pixels, a coarser
// stand-in once it spans fewer, sized by its placement's scale.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"

namespace {

using engine::Mesh;

TEST(MeshRenderer, DrawsACoarserMeshOnceItSpansFewerPixelsThanThatOneAsks) {
  engine::MeshRenderer renderer(Mesh::Box(glm::vec3(1.0f)));
  const auto mid = Mesh::Box(glm::vec3(1.0f)), far = Mesh::Box(glm::vec3(1.0f));
  renderer.midMesh = mid;
  renderer.midPixels = 200.0f;
  renderer.farMesh = far;
  renderer.farPixels = 100.0f;
  // A unit box's diagonal is 1.73: at a focal length of 600 pixels it spans 200 at 5.2 units
  // and 100 at 10.4.
  constexpr float kFocal = 600.0f;
  struct Case {
    float distance, scale;
    const char* drawn;
  };
  for (const Case c : {Case{0.0f, 1.0f, "own"}, Case{5.0f, 1.0f, "own"}, Case{6.0f, 1.0f, "mid"},
                       Case{10.0f, 1.0f, "mid"}, Case{11.0f, 1.0f, "far"}, Case{40.0f, 1.0f, "far"},
                       Case{20.0f, 2.0f, "mid"}, Case{22.0f, 2.0f, "far"}}) {
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, c.distance}), glm::vec3(c.scale));
    const auto& drawn = renderer.MeshSeenFrom(model, glm::vec3(0.0f), kFocal);
    EXPECT_STREQ(drawn == far   ? "far"
                 : drawn == mid ? "mid"
                                : "own",
                 c.drawn)
        << c.distance << " away, scale " << c.scale;
  }
  renderer.farMesh = nullptr;
  renderer.midMesh = nullptr;
  EXPECT_EQ(renderer.MeshSeenFrom(glm::translate(glm::mat4(1.0f), {0, 0, 90}), {}, kFocal),
            renderer.mesh)
      << "without coarser meshes, its own at any distance";
}

}  // namespace
