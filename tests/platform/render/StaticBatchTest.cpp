// Static scenery merged into one mesh per shading state with the colours baked in, and merged
// again only when what is static changes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/StaticBatch.h"

namespace {

using engine::Material;
using engine::Mesh;
using engine::StaticBatch;

Material Paint(glm::vec4 color, engine::Surface surface = engine::Surface::Plain) {
  Material m;
  m.color = color;
  m.surface = surface;
  return m;
}

glm::mat4 At(glm::vec3 p) {
  return glm::translate(glm::mat4(1.0f), p);
}

const glm::vec4 kStone{0.5f, 0.5f, 0.5f, 1}, kBrick{0.6f, 0.3f, 0.2f, 1};

class StaticBatchTest : public testing::Test {
 protected:
  // Submits one whole frame of scenery. The floor goes in first, so its group comes out at index 0
  // and the crates at index 1, which the tests below index by. Only the last block's place varies,
  // so two calls with the same argument describe identical scenery.
  void Arena(glm::vec3 lastBlock = {4, 0, 0}) {
    batch.Begin();
    batch.Add(floor, Paint(kStone, engine::Surface::Tiles), At({0, 0, 0}));
    batch.Add(block, Paint(kBrick, engine::Surface::Crate), At({-4, 0, 0}));
    // Differs from the block before it in colour alone, so the two can share a mesh once colour
    // moves into the vertices.
    batch.Add(block, Paint(kStone, engine::Surface::Crate), At(lastBlock));
    batch.End();
  }

  std::shared_ptr<const Mesh> floor = Mesh::Plane({20, 20});
  std::shared_ptr<const Mesh> block = Mesh::Box(glm::vec3(2));
  StaticBatch batch;
};

TEST_F(StaticBatchTest, PiecesOfOneStateBecomeOneWorldSpaceMeshWithTheirColours) {
  Arena();
  ASSERT_EQ(batch.merged().size(), 2u);
  const StaticBatch::Merged& floorPart = batch.merged()[0];
  const StaticBatch::Merged& crates = batch.merged()[1];
  EXPECT_EQ(floorPart.material.surface, engine::Surface::Tiles);
  EXPECT_EQ(crates.material.surface, engine::Surface::Crate);
  EXPECT_EQ(crates.material.color, glm::vec4(1.0f)) << "the colours live in the vertices";
  EXPECT_EQ(crates.mesh->triangleCount(), 2 * block->triangleCount());
  // A box of size 2 reaches 1 either side of its centre, so blocks at -4 and 4 span -5 to 5 once
  // their placements are baked in.
  EXPECT_NEAR(crates.mesh->bounds().min.x, -5.0f, 1e-5f);
  EXPECT_NEAR(crates.mesh->bounds().max.x, 5.0f, 1e-5f);
  // The left block's vertices carry its brick, the right one's its stone.
  const auto& v = crates.mesh->vertices();
  const auto& c = crates.mesh->colors();
  ASSERT_EQ(c.size(), v.size());
  // The blocks cover x from -5 to -3 and from 3 to 5, so the sign of x alone tells which one a
  // vertex came from.
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(c[i], v[i].x < 0 ? kBrick : kStone);
}

TEST_F(StaticBatchTest, MergesAgainOnlyWhenAPieceChanges) {
  Arena();
  const auto first = batch.merged()[1].mesh;
  Arena();
  // The first call merged, and the second found the same pieces and left the count alone.
  EXPECT_EQ(batch.rebuilds(), 1);
  EXPECT_EQ(batch.merged()[1].mesh, first) << "the same mesh, so the GPU copy is kept";
  Arena({6, 0, 0});
  EXPECT_EQ(batch.rebuilds(), 2);
  // The block now centred at 6 ends at 7, so the new mesh was built from the moved placement.
  EXPECT_NEAR(batch.merged()[1].mesh->bounds().max.x, 7.0f, 1e-5f);
  // One piece gone (an object hidden): merged again without it.
  batch.Begin();
  batch.Add(floor, Paint(kStone, engine::Surface::Tiles), At({0, 0, 0}));
  batch.End();
  EXPECT_EQ(batch.rebuilds(), 3);
  EXPECT_EQ(batch.merged().size(), 1u);
}

TEST_F(StaticBatchTest, WhatCastsNoShadowStaysApartFromWhatDoes) {
  batch.Begin();
  batch.Add(block, Paint(kStone), At({0, 0, 0}), false);
  batch.Add(block, Paint(kStone), At({4, 0, 0}), true);
  // Brick joins the first stone block although a shadow caster was added between them: neither
  // colour nor adjacency splits a group, but the shadow flag does.
  batch.Add(block, Paint(kBrick), At({8, 0, 0}), false);
  batch.End();
  ASSERT_EQ(batch.merged().size(), 2u);
  EXPECT_FALSE(batch.merged()[0].castShadows);
  EXPECT_EQ(batch.merged()[0].mesh->triangleCount(), 2 * block->triangleCount());
  EXPECT_TRUE(batch.merged()[1].castShadows);
}

}  // namespace
