/*
 * Checks the component that dresses a fighter or its ragdoll in a numbered look and, for a
 * ragdoll, ends its life on a timer. The timing test walks a ragdoll through lying, fading and
 * removal. The others use a live teammate, which has no such end, and the mesh tables the looks
 * come from.
 */
#include "ai/RangdollPlayerSkin.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AITestScene.h"
#include "content/characters/AIFighterLooks.h"
#include "content/characters/RagdollFade.h"
#include "platform/core/World.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

using aitest::AITestScene;

// The lowest opacity among the body's meshes.
float Opacity(engine::SceneObject& body) {
  float opacity = 1.0f;
  for (const engine::MeshRenderer* mesh : body.GetComponentsInChildren<engine::MeshRenderer>())
    opacity = std::min(opacity, mesh->material.color.w);
  return opacity;
}

TEST(RangdollPlayerSkin, RagdollLiesThirtySecondsFadingAtTheEndThenRemovesItself) {
  AITestScene s;
  engine::Ref<engine::SceneObject> body =
      &engine::Instantiate(content::AIRagdollPrefab(), {0.0f, 0.0f, 6.0f}, glm::quat(1, 0, 0, 0));
  // Stops half a second before the fade. The next runs reach 0.5, 1.4 and 1.6 seconds into it, so
  // they fit only a fade that lasts between 1.4 and 1.6 seconds.
  s.Run(RangdollPlayerSkin::kRagdollSeconds - content::kRagdollFadeSeconds - 0.5);
  EXPECT_FLOAT_EQ(Opacity(*body), 1.0f) << "solid while it lies";
  s.Run(1.0);
  const float fading = Opacity(*body);
  EXPECT_GT(fading, 0.1f);
  EXPECT_LT(fading, 0.9f);
  s.Run(0.9);
  EXPECT_TRUE(body);
  s.Run(0.2);
  EXPECT_FALSE(body);
}

TEST(RangdollPlayerSkin, LiveFighterKeepsItsBodyWhateverInitIsTold) {
  AITestScene s;
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  const engine::Ref<engine::SceneObject> fighter = &ai.gameObject();
  ai.skin->Init(2, true);
  // One second longer than a ragdoll's thirty.
  s.Run(31.0);
  EXPECT_TRUE(fighter);
}

TEST(RangdollPlayerSkin, LookPastTheTablesChangesNothing) {
  AITestScene s;
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  s.Step();
  const auto head = ai.skin->aIheadMesh->mesh;
  // The count itself is the first number past the end: eight looks are numbered 0 to 7.
  ai.skin->Init(static_cast<std::uint8_t>(content::kAIFighterLookCount), false);
  EXPECT_EQ(ai.skin->aIheadMesh->mesh, head);
  EXPECT_EQ(s.CountLog("look 8 is past the 8 looks of AIPlayer"), 1);
}

TEST(AIFighterLooks, EightLooksEachDifferentInHeadAndBody) {
  const auto& heads = content::AIFighterHeadMeshes();
  const auto& bodies = content::AIFighterBodyMeshes();
  ASSERT_GE(heads.size(), 8u);
  // The loop below uses head numbers to index the bodies, so there must be at least as many
  // bodies.
  ASSERT_GE(bodies.size(), heads.size());
  auto same = [](const engine::Mesh& a, const engine::Mesh& b) {
    return a.vertices() == b.vertices() && a.colors() == b.colors();
  };
  // Starting b after a compares each pair once, 28 pairs for eight looks.
  for (size_t a = 0; a < heads.size(); ++a)
    for (size_t b = a + 1; b < heads.size(); ++b) {
      EXPECT_FALSE(same(*heads[a], *heads[b])) << "heads " << a << " and " << b;
      EXPECT_FALSE(same(*bodies[a], *bodies[b])) << "bodies " << a << " and " << b;
    }
}

}  // namespace
