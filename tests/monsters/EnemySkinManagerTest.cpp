// Skin bodies: one kind per wave, repeating every ten waves, exactly one body shown, the body's
// controller handed to the monster with a walk and a run style, and the kind counted on a kill.
#include "monsters/EnemySkinManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <set>

#include "content/characters/MonsterKinds.h"
#include "monsters/EnemyRagdollManager.h"
#include "monsters/MonsterTestScene.h"
#include "platform/animation/Animator.h"

namespace {

using monstertest::MonsterTestScene;

// Checks how a monster's set-up turns the current wave into one visible body, and that this choice
// agrees with the animator, the kill count, the ragdoll and the table of kinds. The wave is
// written to the level first, then a spawn or a direct InitEnemy call runs the set-up, and Shown
// reads the result from the skin list. One body index serves as skin, ragdoll body and kill
// counter, so the lists behind it have to keep the same order. The last test needs no scene and
// compares the kinds' shapes directly.
const glm::vec3 kSpawn{-6.0f, 0.0f, -8.0f};

// The indexes of the bodies shown.
std::vector<int> Shown(const EnemyController& m) {
  std::vector<int> shown;
  const auto& bodies = m.enemySkinManager->skinEnemy;
  for (int i = 0; i < static_cast<int>(bodies.size()); ++i)
    if (bodies[i]->gameObject().activeSelf()) shown.push_back(i);
  return shown;
}

struct WaveLook {
  int wave;
  bool boss;
  int body;
};
void PrintTo(const WaveLook& c, std::ostream* os) {
  *os << (c.boss ? "boss" : "monster") << " of wave " << c.wave << " shows body " << c.body;
}

class WaveLookTest : public ::testing::TestWithParam<WaveLook> {};

TEST_P(WaveLookTest, ShowsOnlyTheBodyOfTheWavesKind) {
  const WaveLook c = GetParam();
  MonsterTestScene s;
  s.level->waveCurrent = c.wave;
  EnemyController& m = c.boss ? s.SpawnBoss(kSpawn) : s.Spawn(kSpawn);

  // The set-up runs inside the spawn, so the choice of body can be checked before any frame
  // passes.
  EXPECT_EQ(m.skinValue, c.body);
  EXPECT_EQ(Shown(m), std::vector<int>{c.body});
  // The monster must drive the animator of the body on show; with another body's animator the
  // visible one would not follow it.
  EXPECT_EQ(m.animator.get(), m.enemySkinManager->skinEnemy[c.body].get());
  s.Step();
  EXPECT_TRUE(m.animator->isActiveAndEnabled());
}

// The cases fit (wave - 1) % 10: wave 19 gives 8, wave 20 gives 9, and wave 21 starts again at 0.
INSTANTIATE_TEST_SUITE_P(Waves, WaveLookTest,
                         ::testing::Values(WaveLook{1, false, 0}, WaveLook{2, false, 1},
                                           WaveLook{10, true, 9}, WaveLook{11, false, 0},
                                           WaveLook{19, false, 8}, WaveLook{20, true, 9},
                                           WaveLook{21, false, 0}));

TEST(EnemySkinManager, PooledMonsterChangesBodyWithTheWaveAndSameKindTwiceStaysShown) {
  MonsterTestScene s({.monsters = 1, .ragdolls = 1});
  s.level->waveCurrent = 3;
  EnemyController& m = s.Spawn(kSpawn);
  // Old and new body are both 2 here. A set-up that switched the new body on and then the old one
  // off would leave nothing visible.
  m.InitEnemy(16, false);
  EXPECT_EQ(Shown(m), std::vector<int>{2});

  m.GetDame(999);
  s.Step();
  s.level->waveCurrent = 4;
  // The pool holds one monster, so this is the same object in its next life, with body 2 from wave
  // 3 still to be switched off.
  ASSERT_EQ(&s.Spawn(kSpawn), &m);
  EXPECT_EQ(m.skinOld, 2);
  EXPECT_EQ(Shown(m), std::vector<int>{3});
}

TEST(EnemySkinManager, WalkAndRunStylesStayWithinTheFiveVariants) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kSpawn);
  std::set<int> walks, runs;
  // If the styles are drawn evenly at random, the chance that 200 draws miss one of five values is
  // negligible. The sets are compared whole, so a value outside 0 to 4 fails too.
  for (int i = 0; i < 200; ++i) {
    m.InitEnemy(16, false);
    walks.insert(m.animator->GetInteger("WalkValue"));
    runs.insert(m.animator->GetInteger("RunValue"));
  }
  EXPECT_EQ(walks, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(runs, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(EnemySkinManager, KillInWaveElevenCountsForTheFirstKind) {
  MonsterTestScene s;
  s.level->waveCurrent = 11;
  EnemyController& m = s.Spawn(kSpawn);
  // Called directly, so only the counting is tested. An index taken as wave - 1 without wrapping
  // would land on 10, which the second check rules out.
  m.AddPointDeadNote();
  EXPECT_EQ(DataManager::ins->GetKillValue(0), 1);
  EXPECT_EQ(DataManager::ins->GetKillValue(10), 0);
}

TEST(EnemySkinManager, SkinAndRagdollBodiesAreTheSameKindsInTheSameOrder) {
  MonsterTestScene s;
  EnemyController& m = s.Spawn(kSpawn);
  engine::SceneObject* ragdoll = s.pooler->SpawnFormPool("ENEMY_RAGDOLL", kSpawn, {1, 0, 0, 0});
  ASSERT_NE(ragdoll, nullptr);
  const auto& skins = m.enemySkinManager->skinEnemy;
  const auto& bodies = ragdoll->GetComponent<EnemyRagdollManager>()->ragdoll;
  // The sizes are asserted first because the loop below indexes both lists up to
  // kMonsterKindCount.
  ASSERT_EQ(skins.size(), static_cast<size_t>(content::kMonsterKindCount));
  ASSERT_EQ(bodies.size(), skins.size());
  for (int i = 0; i < content::kMonsterKindCount; ++i) {
    const std::string kind = content::MonsterKinds()[i].name;
    EXPECT_NE(skins[i]->gameObject().name().find(kind), std::string::npos) << i;
    EXPECT_NE(bodies[i]->name().find(kind), std::string::npos) << i;
  }
}

// Ten kinds a player tells apart: no two share a skin colour or a build. A tenth of full scale
// in colour and 4 cm in a limb are the smallest steps that still read on a phone screen.
TEST(EnemySkinManager, EveryKindHasItsOwnColourAndBuild) {
  constexpr float kColourStep = 0.1f;
  constexpr float kBuildStep = 0.04f;  // world units
  // Puts the eight measurements in a fixed order, so that two kinds can be compared position by
  // position.
  const auto build = [](const content::CharacterShape& c) {
    return std::array<float, 8>{c.legLength,  c.legThickness, c.torsoHeight, c.torsoWidth,
                                c.torsoDepth, c.headSize,     c.armLength,   c.armThickness};
  };
  const auto& kinds = content::MonsterKinds();
  // Starting b at a + 1 visits each pair once and never compares a kind with itself; ten kinds
  // make 45 pairs.
  for (int a = 0; a < content::kMonsterKindCount; ++a)
    for (int b = a + 1; b < content::kMonsterKindCount; ++b) {
      const content::CharacterShape& x = kinds[a].shape;
      const content::CharacterShape& y = kinds[b].shape;
      // This is the distance across red, green and blue together: 0.06 in each of two channels
      // gives about 0.085 and fails.
      EXPECT_GE(glm::distance(glm::vec3(x.skinColor), glm::vec3(y.skinColor)), kColourStep)
          << kinds[a].name << " and " << kinds[b].name;
      // Keeps the largest single difference, not the sum: one limb 5 cm longer is enough, while
      // eight differences of 3 cm are not.
      float widest = 0.0f;
      const auto bx = build(x), by = build(y);
      for (size_t i = 0; i < bx.size(); ++i) widest = std::max(widest, std::abs(bx[i] - by[i]));
      EXPECT_GE(widest, kBuildStep) << kinds[a].name << " and " << kinds[b].name;
    }
}

}  // namespace
