// Meshes made in code: closed, facing outwards, the size they were asked for; combined meshes
// keep that through any placement; bad data is refused with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Mesh;

// By the divergence theorem; positive only when every triangle winds outwards.
double SignedVolume(const Mesh& mesh) {
  // Each triangle forms a tetrahedron with the origin, of signed volume a · (b × c) / 6. Over a
  // closed mesh the parts outside cancel, wherever the origin lies. A part turned inside out takes
  // its volume off the sum, so callers compare with the expected figure rather than look at the
  // sign.
  double volume = 0.0;
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  // Written as t + 2 < size rather than t < size - 2, which would wrap round for an empty index
  // list.
  for (size_t t = 0; t + 2 < i.size(); t += 3)
    volume += glm::dot(v[i[t]], glm::cross(v[i[t + 1]], v[i[t + 2]])) / 6.0;
  return volume;
}

// Triangles of a convex mesh centred on c all face away from c; returns how many do not.
int InwardTriangles(const Mesh& mesh, glm::vec3 c) {
  int inward = 0;
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  for (size_t t = 0; t + 2 < i.size(); t += 3) {
    const glm::vec3 a = v[i[t]], b = v[i[t + 1]], d = v[i[t + 2]];
    // The cross product is the normal the winding implies; it is compared with the direction from
    // c to the triangle's centre. A triangle without area has a zero normal and counts as inward
    // too, so a result of 0 also rules out degenerate triangles.
    if (glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - c) <= 0.0f) ++inward;
  }
  return inward;
}

struct Primitive {
  const char* name;
  // A function rather than a mesh, so that each mesh is built inside its own test and not while
  // the parameters are being set up.
  std::function<std::shared_ptr<const Mesh>()> make;
  double volume;
  glm::vec3 size;
};

const double kPi = glm::pi<double>();

class PrimitiveMeshes : public testing::TestWithParam<Primitive> {};

TEST_P(PrimitiveMeshes, AreClosedFaceOutwardsAndHaveTheirSize) {
  const Primitive& p = GetParam();
  const auto mesh = p.make();
  EXPECT_EQ(InwardTriangles(*mesh, glm::vec3(0.0f)), 0);
  // Faceted shapes hold a little less than the curved ones they stand for.
  EXPECT_NEAR(SignedVolume(*mesh), p.volume, p.volume * 0.03);
  // The size is held far tighter than the volume: facets may cut into a curve, but the outermost
  // points must reach the full extent.
  EXPECT_NEAR(mesh->bounds().size().x, p.size.x, 1e-3);
  EXPECT_NEAR(mesh->bounds().size().y, p.size.y, 1e-3);
  EXPECT_NEAR(mesh->bounds().size().z, p.size.z, 1e-3);
  for (size_t i = 0; i < mesh->normals().size(); ++i)
    ASSERT_NEAR(glm::length(mesh->normals()[i]), 1.0f, 1e-4) << "normal " << i;
}

// The volumes are worked out from the true shapes. The capsule's height of 2 includes its caps of
// radius 0.5, leaving a cylinder 1 high: 0.785 + 0.524 = 1.309. The short capsule asks for a
// height of 0.5, less than its width of 1, and is expected to come out 1 high.
INSTANTIATE_TEST_SUITE_P(
    Mesh, PrimitiveMeshes,
    testing::Values(Primitive{"Box",
                              [] {
                                return Mesh::Box({2, 1, 3});
                              },
                              6.0,
                              {2, 1, 3}},
                    Primitive{"Sphere",
                              [] { return Mesh::Sphere(0.5f, 48, 32); },
                              4.0 / 3.0 * kPi * 0.125,
                              {1, 1, 1}},
                    Primitive{"Capsule",
                              [] { return Mesh::Capsule(0.5f, 2.0f, 48); },
                              kPi * 0.25 * 1.0 + 4.0 / 3.0 * kPi * 0.125,
                              {1, 2, 1}},
                    Primitive{"Cylinder",
                              [] { return Mesh::Cylinder(0.5f, 2.0f, 48); },
                              kPi * 0.25 * 2.0,
                              {1, 2, 1}},
                    // Core 1.5 x 0.5 x 2.5, grown by 0.25 all round.
                    Primitive{"RoundedBox",
                              [] {
                                // The volume adds up by pieces: the core, 1.875; a slab 0.25 thick
                                // on each face, 2 * 0.25 * (0.75 + 1.25 + 3.75) = 2.875; quarter
                                // cylinders along the edges, 0.884; eight corners making one
                                // sphere, 0.065. That is about 5.70, and a box left sharp would
                                // hold 6, outside the 3% allowed.
                                return Mesh::RoundedBox({2, 1, 3}, 0.25f, 48);
                              },
                              1.875 + 0.5 * 5.75 + kPi * 0.0625 * 4.5 + 4.0 / 3.0 * kPi * 0.015625,
                              {2, 1, 3}},
                    // A capsule no taller than its width is a sphere.
                    Primitive{"ShortCapsule",
                              [] { return Mesh::Capsule(0.5f, 0.5f, 48); },
                              4.0 / 3.0 * kPi * 0.125,
                              {1, 1, 1}}),
    [](const testing::TestParamInfo<Primitive>& info) { return std::string(info.param.name); });

TEST(Mesh, PlaneLiesFlatAndFacesUp) {
  const auto plane = Mesh::Plane({4, 6});
  ASSERT_EQ(plane->triangleCount(), 2u);
  EXPECT_NEAR(plane->bounds().size().x, 4.0f, 1e-5);
  EXPECT_NEAR(plane->bounds().size().y, 0.0f, 1e-5);
  EXPECT_NEAR(plane->bounds().size().z, 6.0f, 1e-5);
  // A plane encloses nothing, so only its facing can be checked. The reference point sits below
  // it: seen from a point in the plane itself the dot product would be 0 and both triangles would
  // count as inward.
  EXPECT_EQ(InwardTriangles(*plane, {0, -1, 0}), 0);
}

TEST(Mesh, CombineBakesPlacementsAndColoursAndStaysOutwardWhenMirrored) {
  const auto box = Mesh::Box();
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), {0, 2, 0});
  // The determinant is -2, which reverses the winding. Unless Combine turns these triangles back,
  // the volume comes to 1 - 2 = -1 instead of 3.
  const glm::mat4 mirrored = glm::scale(glm::mat4(1.0f), {-2, 1, 1});
  const auto body = Mesh::Combine({{box, moved, {1, 0, 0, 1}}, {box, mirrored, {0, 0, 1, 1}}});
  EXPECT_EQ(body->triangleCount(), 2 * box->triangleCount());
  EXPECT_NEAR(SignedVolume(*body), 1.0 + 2.0, 1e-4) << "a mirrored part turned inside out";
  EXPECT_NEAR(body->bounds().min.y, -0.5f, 1e-5);
  EXPECT_NEAR(body->bounds().max.y, 2.5f, 1e-5);
  EXPECT_NEAR(body->bounds().size().x, 2.0f, 1e-5);
  ASSERT_EQ(body->colors().size(), body->vertices().size());
  // Colours are stored per vertex and the parts keep their order, so the first vertex belongs to
  // the red box and the last to the blue one.
  EXPECT_EQ(body->colors().front(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(body->colors().back(), glm::vec4(0, 0, 1, 1));
  // The scale of -2 would leave some normals the wrong length if they were not normalised after
  // the transform.
  for (size_t i = 0; i < body->normals().size(); ++i)
    ASSERT_NEAR(glm::length(body->normals()[i]), 1.0f, 1e-4);
}

TEST(Mesh, RefusesDataThatDoesNotFitTogether) {
  const std::vector<glm::vec3> three{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // The points serve as normals as well, so the counts agree and the index 3, one past the last
  // vertex, is what is refused. The next calls give one normal for three vertices, an incomplete
  // triangle, one colour for three vertices, and no mesh at all.
  EXPECT_THROW(Mesh(three, three, {0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(Mesh(three, {{0, 0, 1}}, {0, 1, 2}), std::invalid_argument);
  EXPECT_THROW(Mesh(three, three, {0, 1}), std::invalid_argument);
  EXPECT_THROW(Mesh(three, three, {0, 1, 2}, {{1, 1, 1, 1}}), std::invalid_argument);
  EXPECT_THROW(Mesh::Combine({{nullptr, glm::mat4(1.0f), glm::vec4(1.0f)}}), std::invalid_argument);
  try {
    Mesh(three, three, {0, 1, 7});
  } catch (const std::invalid_argument& e) {
    // The message has to name the offending index, so that bad data can be traced.
    EXPECT_NE(std::string(e.what()).find("index 7"), std::string::npos) << e.what();
  }
}

TEST(MeshRenderer, WorldBoundsFollowTheParentChain) {
  engine::Engine world;
  auto& parent = world.CreateObject("parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = world.CreateObject("child", &parent);
  child.transform().SetLocalPosition({0, 1, 0});
  child.transform().SetLocalEulerAngles({0, 90, 0});
  auto& renderer = child.AddComponent<engine::MeshRenderer>(Mesh::Box({1, 1, 4}));
  // The child's offset is scaled by its parent: (10, 0, 0) + 2 * (0, 1, 0) puts the centre at (10,
  // 2, 0).
  const engine::Bounds b = renderer.worldBounds();
  EXPECT_NEAR(b.center().x, 10.0f, 1e-4);
  EXPECT_NEAR(b.center().y, 2.0f, 1e-4);
  // Turned a quarter about Y: the long side lies along X now, and everything is doubled.
  EXPECT_NEAR(b.size().x, 8.0f, 1e-4);
  EXPECT_NEAR(b.size().z, 2.0f, 1e-4);
}

}  // namespace
