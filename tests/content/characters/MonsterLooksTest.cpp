// How monsters read on screen: kinds told apart by their outline, the boss by its crown and
// ring, a hit by a short flash, and a corpse that fades before it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/characters/HitFlash.h"
#include "content/characters/MonsterKinds.h"
#include "content/characters/RagdollFade.h"
#include "monsters/EnemyRagdollManager.h"
#include "monsters/MonsterTestScene.h"
#include "platform/render/MeshRenderer.h"

namespace {

using monstertest::MonsterTestScene;

const glm::vec3 kSpawn{-6.0f, 0.0f, -8.0f};

// The figure a kind cuts: height, width, how far it stoops, reach against its height, horns.
struct Outline {
  // OutlineOf fills these by position, so a change of order here has to be made there too.
  float height, width, hunch, reach;
  bool horns;
};

// Reach is arm length divided by height, so a body scaled up as a whole keeps the same reach and
// does not count as longer-armed.
Outline OutlineOf(const content::CharacterShape& s) {
  return {s.height(), s.torsoWidth, s.hunch, s.armLength / s.height(), s.horns};
}

// The gap is measured against the larger of the two, so the order of the arguments does not
// matter. With a share of 0.1, 1.7 and 2.0 are apart (0.3 > 0.2) while 1.9 and 2.0 are not. Two
// zeros are never apart.
bool Apart(float a, float b, float share) {
  return std::fabs(a - b) > share * std::max(std::fabs(a), std::fabs(b));
}

TEST(MonsterLooks, EveryTwoKindsDifferInOutlineNotOnlyInColour) {
  const auto& kinds = content::MonsterKinds();
  for (size_t i = 0; i < kinds.size(); ++i)
    for (size_t j = i + 1; j < kinds.size(); ++j) {
      const Outline a = OutlineOf(kinds[i].shape), b = OutlineOf(kinds[j].shape);
      // One clear difference is enough. The stoop is compared by a fixed amount because it may be
      // zero, and against zero any small angle would pass as a relative difference.
      const bool differ = Apart(a.height, b.height, 0.1f) || Apart(a.width, b.width, 0.15f) ||
                          std::fabs(a.hunch - b.hunch) >= 8.0f || Apart(a.reach, b.reach, 0.12f) ||
                          a.horns != b.horns;
      EXPECT_TRUE(differ) << kinds[i].name << " and " << kinds[j].name << " look alike";
    }
}

// Counts the root itself and everything below it, whether active or not, so parts on bodies that
// are switched off are included.
int Named(const engine::SceneObject& root, const std::string& name) {
  int n = root.name() == name ? 1 : 0;
  for (const auto& child : root.children()) n += Named(*child, name);
  return n;
}

TEST(MonsterLooks, TheBossWearsACrownAndARingThatMonstersDoNot) {
  MonsterTestScene s({.monsters = 1, .ragdolls = 1});
  EnemyController& monster = s.Spawn(kSpawn);
  EnemyController& boss = s.SpawnBoss(kSpawn + glm::vec3(6, 0, 0));
  EXPECT_EQ(Named(monster.gameObject(), "Spike"), 0);
  EXPECT_EQ(Named(monster.gameObject(), "BossAura"), 0);
  // Five on the head and two on the shoulders, on every kind's body.
  EXPECT_EQ(Named(boss.gameObject(), "Spike"), 7 * content::kMonsterKindCount);
  EXPECT_EQ(Named(boss.gameObject(), "BossAura"), 1);
}

TEST(MonsterLooks, AHitFlashesTheBodyBrieflyAndLeavesItsOwnGlow) {
  MonsterTestScene s({.monsters = 1, .ragdolls = 1});
  EnemyController& monster = s.Spawn(kSpawn, 100);
  s.Step();
  auto* flash = monster.GetComponent<content::HitFlash>();
  ASSERT_NE(flash, nullptr);
  const auto meshes = monster.gameObject().GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_FALSE(meshes.empty());
  // The glow of every mesh is noted before the hit, since some parts glow by themselves and a
  // return to black would be wrong for them.
  std::vector<glm::vec3> own;
  for (auto* m : meshes) own.push_back(m->material.emissive);

  monster.GetDame(10);
  s.Step();
  EXPECT_GT(flash->strength(), 0.7f);
  EXPECT_GT(meshes.front()->material.emissive.x, own.front().x + 0.5f) << "lit up";
  // Runs slightly past the flash's length, so that its strength has reached exactly zero.
  s.Run(content::kHitFlashSeconds + 0.05);
  EXPECT_FLOAT_EQ(flash->strength(), 0.0f);
  for (size_t i = 0; i < meshes.size(); ++i)
    EXPECT_EQ(meshes[i]->material.emissive, own[i]) << "eyes keep their own glow";
}

// Returns the first active ragdoll in the group, or null when none is lying. The test pools a
// single one, so there is no doubt which it is.
EnemyRagdollManager* LyingRagdoll(MonsterTestScene& s) {
  for (auto& child : s.ragdollGroup().children())
    if (child->activeSelf()) return child->GetComponent<EnemyRagdollManager>();
  return nullptr;
}

// Reads the first mesh only and takes it to stand for the whole body, which must have at least one
// mesh.
float Opacity(const EnemyRagdollManager& r) {
  return r.gameObject().GetComponentsInChildren<engine::MeshRenderer>().front()->material.color.w;
}

TEST(MonsterLooks, ACorpseFadesOverItsLastMomentsAndComesBackSolid) {
  MonsterTestScene s({.monsters = 1, .ragdolls = 1});
  // The damage is far beyond the monster's health, so one hit kills, and the steps after it give
  // the ragdoll time to appear.
  auto kill = [&] {
    EnemyController& m = s.Spawn(kSpawn);
    s.Step();
    m.GetDame(999999);
    s.Step(2);
    return LyingRagdoll(s);
  };
  EnemyRagdollManager* r = kill();
  ASSERT_NE(r, nullptr);
  // The three runs end half a second before the fade starts, half a second into it, and 1.5
  // seconds after its start. The checks therefore suit a fade longer than 0.5 and shorter than 1.5
  // seconds. A steady fade of one second would read about 0.5 at the middle check.
  s.Run(EnemyRagdollManager::kLifeTime - content::kRagdollFadeSeconds - 0.5);
  EXPECT_FLOAT_EQ(Opacity(*r), 1.0f) << "solid while it lies";
  s.Run(1.0);
  const float fading = Opacity(*r);
  EXPECT_GT(fading, 0.1f);
  EXPECT_LT(fading, 0.9f);
  s.Run(1.0);
  ASSERT_FALSE(r->gameObject().activeSelf()) << "gone once faded";
  EnemyRagdollManager* again = kill();
  // With one ragdoll in the pool, the second kill must reuse the one that has just faded out, so
  // an opacity that was not restored would show here.
  ASSERT_EQ(again, r) << "the same ragdoll from its pool";
  EXPECT_FLOAT_EQ(Opacity(*again), 1.0f);
}

}  // namespace
