/*
 * Follows a teammate's weapon from the choice by wave number, through the shot, to the kill on the
 * leaderboard and the kill feed. Shots are raised by hand through the relay or the weapon, so the
 * tests can count the bullets left in the pool and read the one that flew. The credit tests take
 * bullets straight from the pool and set their owner themselves, which leaves the fighter's aim
 * out of the result.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AIEventHepler.h"
#include "ai/AIName.h"
#include "ai/AITestScene.h"
#include "ai/AIWeaponDataList.h"
#include "ai/AIWeaponManager.h"
#include "match/DataManager.h"
#include "match/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "player/BulletManager.h"
#include "records/KillStatus.h"
#include "records/KillStatusLine.h"
#include "records/Leaderboard.h"
#include "records/LeaderboardLine.h"

namespace {

using aitest::AITestScene;

constexpr const char* kRifleBullets = "WEAPON_01_Bullet";

// The scene's default sizes give no bullet pools, so a test that expects bullets must ask for
// them.
monstertest::PoolSizes WithBullets() {
  monstertest::PoolSizes sizes;
  sizes.bullets = 8;
  return sizes;
}

// ---- the weapon choice ----

struct WaveCase {
  int wave;
  std::set<int> weapons;  // every one of them is drawn, and nothing else
};

class AIWeaponByWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(AIWeaponByWave, WaveNumberSetsTheWeaponsDrawnFrom) {
  matchtest::MatchTestScene s;
  std::set<int> drawn;
  // With 200 draws, an even choice among four weapons practically cannot leave one out, so
  // comparing whole sets is dependable.
  for (int i = 0; i < 200; ++i) drawn.insert(AIWeaponDataList::WeaponForWave(GetParam().wave));
  EXPECT_EQ(drawn, GetParam().weapons);
}

// Another weapon joins at waves 11, 21 and 31. Waves 10 and 20 pin the last wave before a change,
// and 95 shows that the set stops growing at four.
INSTANTIATE_TEST_SUITE_P(Cases, AIWeaponByWave,
                         ::testing::Values(WaveCase{1, {1}}, WaveCase{10, {1}},
                                           WaveCase{11, {0, 1}}, WaveCase{20, {0, 1}},
                                           WaveCase{21, {0, 1, 2}}, WaveCase{31, {0, 1, 2, 3}},
                                           WaveCase{95, {0, 1, 2, 3}}));

TEST(AIWeaponDataList, TeammateCarriesOnlyTheChosenWeaponWithItsController) {
  AITestScene s;
  // Wave 31 opens the choice of four weapons, and it must be set before the teammates are made
  // because they draw from it.
  s.level->waveCurrent = 31;
  std::set<int> carried;
  for (int i = 0; i < 12; ++i) {
    AIPlayerManager& ai = s.AddTeammate({-8.0f + 1.3f * i, 0.0f, 6.0f});
    s.Step();
    auto& list = *ai.GetComponent<AIWeaponDataList>();
    ASSERT_EQ(list.aIWeaponManagers.size(), 4u);
    for (int w = 0; w < 4; ++w)
      EXPECT_EQ(list.aIWeaponManagers[w]->gameObject().activeSelf(), w == list.valueWeapon) << w;
    EXPECT_EQ(list.aIEventHepler->weaponManager.get(),
              list.aIWeaponManagers[list.valueWeapon].get());
    EXPECT_EQ(ai.animator->runtimeAnimatorController(), list.animatorWeapons[list.valueWeapon]);
    carried.insert(list.valueWeapon);
  }
  // Twelve even draws from four weapons show only one or two kinds in about one run in 700.
  EXPECT_GT(carried.size(), 2u);
}

// ---- the shot ----

struct Armed {
  AIPlayerManager* fighter;
  AIWeaponManager* weapon;
  AIEventHepler* relay;
};

// A teammate with nothing to fight, so only the test raises shot events.
Armed ArmedTeammate(AITestScene& s) {
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  // The relay's weapon is read only after a frame, when the choice has been made and handed over.
  s.Step();
  auto* relay = ai.GetComponentInChildren<AIEventHepler>();
  return {&ai, relay->weaponManager.get(), relay};
}

TEST(AIWeaponManager, FiresAtMostOnceASecondAndDropsTheEventsBetween) {
  AITestScene s(WithBullets());
  Armed armed = ArmedTeammate(s);
  const int full = s.Available(kRifleBullets);
  armed.relay->Event_Shooting();
  EXPECT_EQ(s.Available(kRifleBullets), full - 1);
  s.Run(0.5);
  // A dropped event must not restart the wait. If it did, only 0.6 seconds would have passed at
  // the third event and that shot would be lost as well.
  armed.relay->Event_Shooting();
  EXPECT_EQ(s.Available(kRifleBullets), full - 1) << "half a second later: dropped";
  s.Run(0.6);
  armed.relay->Event_Shooting();
  EXPECT_EQ(s.Available(kRifleBullets), full - 2) << "1.1 seconds after the first";
}

TEST(AIWeaponManager, BulletLeavesTheMuzzleAsTheFightersWithItsIdAndDamage) {
  AITestScene s(WithBullets());
  Armed armed = ArmedTeammate(s);
  // Given a value of its own so the sum can be told from the weapon's damage alone: 3 plus a
  // weapon damage of 5 would make 8.
  armed.fighter->aiPlayerDame = 3;
  armed.weapon->Event_Shooting();
  BulletManager* bullet = nullptr;
  // The pool keeps unused bullets as inactive children, so only an active one can be the shot just
  // fired; the name test passes over other kinds of object.
  for (const auto& o : s.world.Find("Shots")->children())
    if (o->activeSelf() && o->name().find("Bullet") != std::string::npos)
      bullet = o->GetComponent<BulletManager>();
  ASSERT_NE(bullet, nullptr);
  EXPECT_FALSE(bullet->isPlayer);
  EXPECT_EQ(bullet->aIId, armed.fighter->idAI);
  EXPECT_EQ(armed.fighter->idAI, 1);
  EXPECT_EQ(bullet->dame, 3 + armed.weapon->weaponDame);
  const engine::Transform& muzzle = armed.weapon->crossWeapon->transform();
  EXPECT_LT(glm::distance(bullet->transform().position(), muzzle.position()), 1e-4f);
  // Both directions have length one, so a dot product close to 1 means the bullet flies where the
  // fighter faces.
  EXPECT_GT(glm::dot(bullet->transform().forward(), armed.fighter->transform().forward()), 0.999f);
}

TEST(AIWeaponManager, BareWeaponDealsFiveAndWithSoundsOffStillFlashesAndFires) {
  AITestScene s(WithBullets());
  Armed armed = ArmedTeammate(s);
  EXPECT_EQ(AIWeaponManager().weaponDame, 5);
  // The setting works in reverse: 1 silences the effects, as the check on the audio source
  // expects.
  DataManager::SET_SOUNDFX(1.0f);
  const int full = s.Available(kRifleBullets);
  armed.weapon->Event_Shooting();
  EXPECT_FALSE(armed.weapon->audioSource->isPlaying());
  EXPECT_TRUE(armed.weapon->fxMuzzle->isPlaying());
  EXPECT_EQ(s.Available(kRifleBullets), full - 1);
}

TEST(AIWeaponManager, EmptyPoolStillFlashesAndWaits) {
  AITestScene s;  // no bullet pools at all
  Armed armed = ArmedTeammate(s);
  armed.weapon->Event_Shooting();
  EXPECT_TRUE(armed.weapon->fxMuzzle->isPlaying());
  // The wait between shots starts even though no bullet came out, so an empty pool is not tried
  // again at each event.
  EXPECT_TRUE(armed.weapon->isShooting);
}

// ---- kills ----

const LeaderboardLine* RowOf(int id) {
  for (const auto& line : Leaderboard::ins->leaderBoardPlayerInfos)
    if (line->id == id) return line.get();
  return nullptr;
}

TEST(AIWeaponManager, TeammateShootsAMonsterDeadAndTheKillIsItsOwn) {
  AITestScene s(WithBullets());
  AIPlayerManager& ai = s.AddTeammate({-6.0f, 0.0f, 6.0f});
  // Seven units away, inside the band where a teammate stands and shoots.
  EnemyController& monster = s.Spawn({1.0f, 0.0f, 6.0f});
  s.Run(8.0);
  // Either sign counts as dead, because the body may already have been put away when the eight
  // seconds are over.
  ASSERT_TRUE(monster.isDead || !monster.gameObject().activeSelf()) << "health " << monster.health;
  ASSERT_EQ(RowOf(ai.idAI)->killCountVal, 1);
  EXPECT_EQ(RowOf(0)->killCountVal, 0);
  EXPECT_EQ(Leaderboard::ins->killPlayerValue, 0);
  EXPECT_EQ(DataManager::ins->GetKillValue(monster.skinValue), 0) << "the book counts the player's";
  const std::string name = ai.GetComponentInChildren<AIName>()->currentName;
  EXPECT_EQ(KillStatus::ins->lines[0]->textName->text(), name);
}

// Each bullet lands on a monster with its last health; the owner's row takes the kill.
struct CreditCase {
  bool isPlayer;
  int aIId;
  int creditedId;
  const char* feed;
};

class KillCredit : public ::testing::TestWithParam<CreditCase> {};

TEST_P(KillCredit, KillingBulletCreditsItsOwnerOnceOnTheBoardAndTheFeed) {
  const CreditCase c = GetParam();
  AITestScene s(WithBullets());
  // The first fighter to register gets id 1; id 0 is the human's.
  Leaderboard::ins->RegisterFighter("Viper #417");
  EnemyController& monster = s.Spawn({0.0f, 0.0f, 6.0f}, 10);
  s.Step();
  // Two bullets at once: only the one that takes the last health is the kill.
  for (int shot = 0; shot < 2; ++shot) {
    // The bullets start three units short of the monster and one unit up. The identity rotation
    // faces +Z, straight at it.
    engine::SceneObject* o = s.pooler->SpawnFormPool(
        kRifleBullets, monster.transform().position() + glm::vec3(0.0f, 1.0f, -3.0f),
        glm::quat(1, 0, 0, 0));
    auto& bullet = *o->GetComponent<BulletManager>();
    bullet.isPlayer = c.isPlayer;
    bullet.aIId = c.aIId;
    bullet.dame = 10;
  }
  s.Run(0.5);
  // Ten health less two hits of 10 leaves -10, so the second bullet did strike a monster that was
  // already dead and had its chance to be counted.
  ASSERT_LE(monster.health, -10) << "both bullets hit";
  EXPECT_EQ(RowOf(c.creditedId)->killCountVal, 1);
  EXPECT_EQ(RowOf(c.creditedId == 0 ? 1 : 0)->killCountVal, 0);
  EXPECT_EQ(Leaderboard::ins->killPlayerValue, c.isPlayer ? 1 : 0);
  EXPECT_EQ(KillStatus::ins->lines[0]->textName->text(), c.feed);
  EXPECT_FALSE(KillStatus::ins->lines[1]->gameObject().activeSelf()) << "one kill, one line";
}

// The middle case carries a teammate's id together with the player flag, and the flag decides: the
// kill goes to row 0.
INSTANTIATE_TEST_SUITE_P(Cases, KillCredit,
                         ::testing::Values(CreditCase{true, 0, 0, "You"},
                                           CreditCase{true, 1, 0, "You"},
                                           CreditCase{false, 1, 1, "Viper #417"}));

}  // namespace
