// The draw list: what merges into one instanced draw and what does not, the order the batches
// come in, and that every instance keeps its own placement and paint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DrawList.h"

namespace {

using engine::DrawList;
using engine::Material;
using engine::Mesh;

Material Paint(glm::vec4 color, bool unlit = false,
               engine::Surface surface = engine::Surface::Plain) {
  Material m;
  m.color = color;
  m.unlit = unlit;
  m.surface = surface;
  return m;
}

// The x offset doubles as a label: a test can read it back from model[3].x to tell which instance
// it is looking at.
glm::mat4 At(float x) {
  return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.0f, 0.0f));
}

// Glass differs from the other two paints in its alpha of 0.5; Paint sets nothing else from the
// colour, so that alone marks a draw as see-through in the tests below.
const glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGlass{1, 1, 1, 0.5f};

// Batches are matched to these meshes by pointer, not by shape, so one Shapes must serve both the
// Add calls and Describe within a test.
struct Shapes {
  std::shared_ptr<const Mesh> box = Mesh::Box();
  std::shared_ptr<const Mesh> ball = Mesh::Sphere();
};

// The batches as "mesh×count" in drawing order, for readable expectations.
std::vector<std::string> Describe(const DrawList& list, const Shapes& s) {
  std::vector<std::string> out;
  // Any mesh that is not this very box is written as a ball, so a list under test may hold no
  // third mesh.
  for (const DrawList::Batch& b : list.batches())
    out.push_back(std::string(b.mesh == s.box ? "box" : "ball") + "x" + std::to_string(b.count));
  return out;
}

TEST(DrawList, MergesDrawsOfOneMeshAndStateAndKeepsTheRestApart) {
  Shapes s;
  struct Case {
    const char* name;
    std::vector<std::pair<bool, Material>> draws;  // (box?, material), all solid and unmirrored
    std::vector<std::string> batches;
  };
  const std::vector<Case> cases = {
      {"one mesh, any paint: one draw",
       {{true, Paint(kRed)}, {true, Paint(kBlue)}, {true, Paint(kRed)}},
       {"boxx3"}},
      {"two meshes interleaved: one draw each, in the order first met",
       {{true, Paint(kRed)}, {false, Paint(kRed)}, {true, Paint(kRed)}, {false, Paint(kBlue)}},
       {"boxx2", "ballx2"}},
      {"unlit apart from lit",
       {{true, Paint(kRed)}, {true, Paint(kRed, true)}, {true, Paint(kBlue)}},
       {"boxx2", "boxx1"}},
      {"another surface apart",
       {{true, Paint(kRed, false, engine::Surface::Crate)}, {true, Paint(kRed)}},
       {"boxx1", "boxx1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    float x = 0.0f;
    // Each draw gets its own x but the same distance of 1, so depth has no say here and the
    // batches must come in the order their meshes were first met.
    for (const auto& [box, material] : c.draws)
      list.Add(box ? s.box : s.ball, material, At(x++), 1);
    list.Build();
    EXPECT_EQ(Describe(list, s), c.batches);
    // Merging saves draws, not instances: three boxes in one batch still need three entries.
    EXPECT_EQ(list.instances().size(), c.draws.size());
  }
}

TEST(DrawList, InstancesKeepTheirOwnPlacementPaintAndNormals) {
  Shapes s;
  DrawList list;
  Material glowing = Paint(kBlue);
  glowing.emissive = {0.5f, 0.0f, 0.0f};
  list.Add(s.box, Paint(kRed), At(1.0f), 1);
  // Added between the two boxes on purpose. The boxes must still end up side by side, so the
  // instances read box, box, ball and the ball is found at index 2.
  list.Add(s.ball, Paint(kRed), At(5.0f), 1);
  const glm::mat4 stretched = glm::scale(At(2.0f), glm::vec3(1.0f, 4.0f, 1.0f));
  list.Add(s.box, glowing, stretched, 1);
  list.Build();
  ASSERT_EQ(Describe(list, s), (std::vector<std::string>{"boxx2", "ballx1"}));
  const auto& box = list.instances();
  EXPECT_EQ(box[0].model, At(1.0f));
  EXPECT_EQ(box[0].color, kRed);
  EXPECT_EQ(box[1].model, stretched);
  EXPECT_EQ(box[1].color, kBlue);
  EXPECT_EQ(box[1].emissive, glm::vec3(0.5f, 0.0f, 0.0f));
  // A face tilted on a stretched box: its normal must stay square to it, not stretch along.
  const glm::vec3 n = glm::normalize(box[1].normalMatrix * glm::normalize(glm::vec3(0, 1, 1)));
  // Normals take the inverse of the stretch: (0, 1, 1) under a scale of 4 in y becomes (0, 0.25,
  // 1), about 0.243 in y once normalised. Using the model matrix itself would give (0, 4, 1),
  // about 0.970.
  EXPECT_NEAR(n.y, glm::normalize(glm::vec3(0, 0.25f, 1)).y, 1e-5f);
  EXPECT_EQ(box[2].model, At(5.0f));
}

TEST(DrawList, ASolidBatchDrawsItsInstancesNearToFar) {
  Shapes s;
  DrawList list;
  // The distance is also used as the x offset, so the sorted order can be read from the matrices.
  // The two at 1 check that equal distances lose no instance.
  for (const float distance : {5.0f, 1.0f, 3.0f, 1.0f})
    list.Add(s.box, Paint(kRed), At(distance), distance);
  list.Add(s.ball, Paint(kRed), At(0.5f), 0.5f);
  list.Build();
  ASSERT_EQ(Describe(list, s), (std::vector<std::string>{"boxx4", "ballx1"}))
      << "distance orders within a batch, not across them";
  std::vector<float> order;
  for (const auto& instance : list.instances()) order.push_back(instance.model[3].x);
  // The ball at 0.5 is the nearest of all, yet it comes last because its batch does.
  EXPECT_EQ(order, (std::vector<float>{1.0f, 1.0f, 3.0f, 5.0f, 0.5f}));
}

TEST(DrawList, MirroredPlacementsAreDrawnApartForTheirWinding) {
  Shapes s;
  DrawList list;
  list.Add(s.box, Paint(kRed), At(0.0f), 1);
  // A negative scale on one axis turns the triangles' winding round, so with back faces culled
  // this box needs the opposite front face and cannot share a draw with the others. The boxes at 0
  // and 2 must still merge across it.
  list.Add(s.box, Paint(kRed), glm::scale(At(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)), 1);
  list.Add(s.box, Paint(kRed), At(2.0f), 1);
  list.Build();
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_FALSE(list.batches()[0].mirrored);
  EXPECT_EQ(list.batches()[0].count, 2u);
  EXPECT_TRUE(list.batches()[1].mirrored);
}

TEST(DrawList, SeeThroughDrawsComeAfterTheSolidOnesFarToNear) {
  Shapes s;
  DrawList list;
  // Added near to far and mixed with solid ones: glass boxes at 2 and 9, a glass ball at 5.
  list.Add(s.box, Paint(kGlass), At(0), 2.0f);
  list.Add(s.ball, Paint(kRed), At(0), 3.0f);
  list.Add(s.ball, Paint(kGlass), At(0), 5.0f);
  list.Add(s.box, Paint(kGlass), At(0), 9.0f);
  list.Add(s.box, Paint(kRed), At(0), 1.0f);
  list.Build();
  // Solid box and ball first, then glass at 9, 5 and 2. The solid box leads although the solid
  // ball was added before it.
  EXPECT_EQ(Describe(list, s),
            (std::vector<std::string>{"boxx1", "ballx1", "boxx1", "ballx1", "boxx1"}));
  const auto& b = list.batches();
  EXPECT_FALSE(b[0].seeThrough());
  EXPECT_FALSE(b[1].seeThrough());
  // The ball between the two glass boxes keeps them from merging: it must blend over the far
  // one and under the near one.
  EXPECT_TRUE(b[2].seeThrough());
  // A batch's first is an index into the whole instance list, not a count within the batch.
  EXPECT_EQ(list.instances()[b[2].first].color, kGlass);
  EXPECT_TRUE(b[3].seeThrough());
  EXPECT_TRUE(b[4].seeThrough());
}

TEST(DrawList, SeeThroughNeighboursOfOneMeshStillMerge) {
  Shapes s;
  DrawList list;
  list.Add(s.box, Paint(kGlass), At(0), 4.0f);
  list.Add(s.box, Paint(kGlass), At(1), 4.0f);
  list.Add(s.box, Paint(kGlass), At(2), 1.0f);
  list.Build();
  // The two at distance 4 share a batch; the nearer one at 1 is expected in a batch of its own,
  // after them.
  EXPECT_EQ(Describe(list, s), (std::vector<std::string>{"boxx2", "boxx1"}));
}

TEST(DrawList, ClearStartsAnEmptyFrame) {
  Shapes s;
  DrawList list;
  list.Add(s.box, Paint(kRed), At(0), 1);
  list.Build();
  // Building again after Clear must yield nothing; anything left over would be drawn a second time
  // in the next frame.
  list.Clear();
  list.Build();
  EXPECT_TRUE(list.batches().empty());
  EXPECT_TRUE(list.instances().empty());
}

}  // namespace
