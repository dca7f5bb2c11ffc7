// Which mesh a renderer draws from where: its own while it spans enough pixels, the coarser
// stand-in once it spans fewer, sized by its placement's scale.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MeshRenderer.h"

namespace {

using engine::Mesh;

TEST(MeshRenderer, DrawsTheFarMeshOnceItSpansFewerPixelsThanAsked) {
  engine::MeshRenderer renderer(Mesh::Box(glm::vec3(1.0f)));
  const auto far = Mesh::Box(glm::vec3(1.0f));
  renderer.farMesh = far;
  renderer.farPixels = 100.0f;
  // A unit box's diagonal is 1.73: at a focal length of 600 pixels it spans 100 at 10.4 units.
  constexpr float kFocal = 600.0f;
  struct Case {
    float distance, scale;
    bool far;
  };
  for (const Case c :
       {Case{5.0f, 1.0f, false}, Case{10.0f, 1.0f, false}, Case{11.0f, 1.0f, true},
        Case{40.0f, 1.0f, true}, Case{20.0f, 2.0f, false}, Case{22.0f, 2.0f, true}}) {
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, c.distance}), glm::vec3(c.scale));
    EXPECT_EQ(renderer.MeshSeenFrom(model, glm::vec3(0.0f), kFocal) == far, c.far)
        << c.distance << " away, scale " << c.scale;
  }
  renderer.farMesh = nullptr;
  EXPECT_EQ(renderer.MeshSeenFrom(glm::translate(glm::mat4(1.0f), {0, 0, 90}), {}, kFocal),
            renderer.mesh)
      << "without a far mesh, its own at any distance";
}

}  // namespace
