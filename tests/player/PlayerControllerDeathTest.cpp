// Hits, death and revive of the human fighter: the red flash and health display, immortality,
// death on the next frame into the death camera with the death sound, the revive panel three
// seconds later, and the revive back to a spawn point with five seconds of immortality.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/DeathCamera.h"
#include "player/PlayerTestScene.h"

namespace {

using playertest::PlayerTestScene;

// Checks being hit, dying and reviving by driving the fighter in a PlayerTestScene and reading
// back its flags, animation, cameras, sounds and display. GetDame lowers the health at once, but
// death is noticed a frame later, so a test that needs a dead fighter deals the damage and then
// steps the world. PlayerControllerDeath wraps that in Die, and PlayerControllerRevive calls Die
// and waits until the revive offer is due. Fixtures and parametrised tests step once before
// anything else, because the first frame fills the health and moves the fighter to a spawn point.
class PlayerControllerHit : public ::testing::Test {
 protected:
  PlayerControllerHit() { s.Step(); }
  PlayerTestScene s;
};

TEST_F(PlayerControllerHit, HitLowersHealthFlashesRedAndShowsTheNewHealth) {
  s.fighter->GetDame(30);
  EXPECT_EQ(s.fighter->healthPlayer, 70);
  EXPECT_FLOAT_EQ(s.redView->alpha(), 1.0f);
  EXPECT_EQ(s.healthText->text(), "70");
  // Health, flash and text change inside the call, but the flinch is an animation state that the
  // animator takes up over the following frames.
  s.Step(2);
  EXPECT_TRUE(s.fighter->animator->IsInState("GetHit")) << "the flinch";
}

TEST_F(PlayerControllerHit, HitWhileImmortalChangesNothing) {
  s.fighter->isImmotal = true;
  s.fighter->GetDame(500);
  EXPECT_EQ(s.fighter->healthPlayer, 100);
  EXPECT_FLOAT_EQ(s.redView->alpha(), 0.0f);
  EXPECT_EQ(s.healthText->text(), "100");
  // Death is decided on the frame after a hit, so the flag only means something once a frame has
  // passed.
  s.Step();
  EXPECT_FALSE(s.fighter->isDeath);
}

TEST_F(PlayerControllerHit, HitPastZeroKillsOnTheNextFrameNotAtOnce) {
  s.fighter->GetDame(130);
  // 100 - 130 is kept as -30 with no clamp, and the display shows the negative number too.
  EXPECT_EQ(s.fighter->healthPlayer, -30);
  EXPECT_EQ(s.healthText->text(), "-30");
  EXPECT_FALSE(s.fighter->isDeath);
  s.Step();
  EXPECT_TRUE(s.fighter->isDeath);
}

TEST_F(PlayerControllerHit, HitWhileShootingFlinchesNeitherNowNorWhenTheShotStops) {
  engine::Animator& pose = *s.fighter->animator;
  // The weapons' aim checks would otherwise overwrite the Shoot flag that is set by hand below.
  s.HoldShootByHand();
  pose.SetBool("Shoot", true);
  s.Step(2);
  ASSERT_TRUE(pose.IsInState("Shoot"));
  s.fighter->GetDame(10);
  s.Run(0.5);
  EXPECT_TRUE(pose.IsInState("Shoot"));
  // With Shoot cleared the pose is free to change; a flinch request still pending from the hit
  // would now show up in place of Idle.
  pose.SetBool("Shoot", false);
  s.Step(3);
  EXPECT_TRUE(pose.IsInState("Idle")) << "a stale flinch half a second after the hit";
}

TEST_F(PlayerControllerHit, AmmunitionRefillHidesTheWarningAndShowsTheCount) {
  s.warningBullet->SetActive(true);
  s.fighter->AddAmmo(35);
  // The fighter starts with 50 rounds, so 50 + 35 = 85.
  EXPECT_EQ(s.fighter->bulletCurrent, 85);
  EXPECT_FALSE(s.warningBullet->activeSelf());
  EXPECT_EQ(s.bulletText->text(), "85");
}

class PlayerControllerDeath : public ::testing::Test {
 protected:
  PlayerControllerDeath() { s.Step(); }
  // Deals exactly the remaining health, so it relies on a health of 0 counting as dead. The step
  // is needed because the fighter is marked dead on the frame after the hit. It has no effect on
  // an immortal fighter.
  void Die() {
    s.fighter->GetDame(s.fighter->healthPlayer);
    s.Step();
  }
  PlayerTestScene s;
};

TEST_F(PlayerControllerDeath, DeathSwitchesToTheDeathCameraAndPlaysTheDeathSound) {
  Die();
  EXPECT_TRUE(s.fighter->isDeath);
  EXPECT_TRUE(s.fighter->animator->GetBool("Death"));
  EXPECT_FALSE(s.Shown(s.fighter->playerCam));
  EXPECT_TRUE(s.Shown(s.fighter->deathCam));
  engine::Camera* view = engine::Camera::main();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->gameObject().name(), "Death Camera");
  // The scene never counts the fighter in, so the one taken off by the death leaves -1.
  EXPECT_EQ(s.playerCountText->text(), "-1");
  EXPECT_EQ(s.ui->playerCount, -1);
  EXPECT_FALSE(s.musicSource->isPlaying());
  // The scene names its clips by index, so sound1 is the clip at index 1 of the sound list.
  EXPECT_EQ(s.SoundPlaying(), "sound1");
  s.Run(0.5);
  EXPECT_TRUE(s.fighter->animator->IsInState("Death"));
}

TEST_F(PlayerControllerDeath, RevivePanelOpensThreeSecondsAfterDeath) {
  Die();
  // The wait runs from the frame inside Die: 2.9 s stops just short of three seconds, and a
  // further 0.15 s reaches 3.05.
  s.Run(2.9);
  EXPECT_FALSE(s.revivePanel->activeSelf());
  s.Run(0.15);
  EXPECT_TRUE(s.revivePanel->activeSelf());
}

TEST_F(PlayerControllerDeath, DeadFighterNeitherSteersNorTurnsAndDiesOnce) {
  Die();
  // Both inputs stay set for the whole second. At 0.2 degrees a pixel the drag would add 40
  // degrees of yaw in one living frame, so angles still at 0 show that it is ignored.
  s.joystick->Hold({1.0f, 0.0f});
  s.drag->TouchDist = {200.0f, 100.0f};
  s.Run(1.0);
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleX, 0.0f);
  EXPECT_FLOAT_EQ(s.fighter->cameraAngleY, 0.0f);
  EXPECT_NEAR(s.fighter->rb->velocity().x, 0.0f, 0.05f);
  EXPECT_EQ(s.ui->playerCount, -1) << "the death is handled once";
}

// One row of the advert check: the play count at the time of death and the number of interstitial
// requests expected once the three seconds are over.
struct InterstitialCase {
  int playCount;
  int interstitials;
};

class PlayerControllerDeathAdvert : public ::testing::TestWithParam<InterstitialCase> {};

TEST_P(PlayerControllerDeathAdvert, InterstitialOnlyAfterMoreThanFiveWaves) {
  PlayerTestScene s;
  s.Step();
  s.adverts->playCount = GetParam().playCount;
  s.fighter->GetDame(100);
  s.Step();
  s.Run(2.9);
  EXPECT_EQ(s.adverts->interstitials, 0) << "not before the pause ends";
  s.Run(0.15);
  EXPECT_EQ(s.adverts->interstitials, GetParam().interstitials);
}

// 5 and 6 lie on either side of the limit, and 40 shows that a high count still brings one request
// for one death.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerControllerDeathAdvert,
                         ::testing::Values(InterstitialCase{0, 0}, InterstitialCase{5, 0},
                                           InterstitialCase{6, 1}, InterstitialCase{40, 1}));

TEST_F(PlayerControllerDeath, DeathCameraCirclesTheBodyLookingAtIt) {
  s.drag->TouchDist = {300.0f, 0.0f};  // facing 60 degrees right when it falls
  s.Step();
  // 300 pixels at 0.2 degrees each gave the 60 degrees; the drag is cleared so that the next frame
  // adds no more yaw.
  s.drag->TouchDist = {0.0f, 0.0f};
  Die();
  engine::SceneObject& view = s.Find("Death Camera");
  auto* orbit = view.GetComponent<DeathCamera>();
  ASSERT_NE(orbit, nullptr);
  const glm::vec3 feet = s.fighter->transform().position();
  // Reads the camera's position anew on each call, so it serves both before and after the orbit
  // has moved.
  auto offset = [&] { return view.transform().position() - feet; };
  // Starts straight behind the fighter, high up.
  const glm::vec3 behind = -s.fighter->transform().forward();
  // The height is dropped so that the dot product compares headings alone; 1 means directly
  // behind.
  const glm::vec3 level{offset().x, 0.0f, offset().z};
  EXPECT_NEAR(glm::dot(glm::normalize(level), behind), 1.0f, 1e-3f);
  EXPECT_NEAR(offset().y, orbit->height, 1e-3f);
  s.Run(2.0);
  EXPECT_NEAR(orbit->orbitAngle(), 2.0f * orbit->orbitSpeed, 0.5f);
  const glm::vec3 now{offset().x, 0.0f, offset().z};
  EXPECT_NEAR(glm::length(now), orbit->distance, 1e-3f);
  // Near enough that the fallen body fills the middle of the view.
  EXPECT_LT(glm::distance(view.transform().position(), feet), 5.5f);
  // The camera aims at a point lookHeight above the feet, not at the feet themselves.
  const glm::vec3 toBody =
      glm::normalize(feet + glm::vec3(0, orbit->lookHeight, 0) - view.transform().position());
  EXPECT_NEAR(glm::dot(view.transform().forward(), toBody), 1.0f, 1e-4f);
}

// Starts each test with a dead fighter and an open offer. The base constructor has already run the
// first frame, so Die can follow directly, and 3.1 s outlasts the three-second wait. The tests
// call OnRevive themselves.
class PlayerControllerRevive : public PlayerControllerDeath {
 protected:
  PlayerControllerRevive() {
    Die();
    s.Run(3.1);
    s.ui->isRevive = true;  // the revive panel opened
  }
};

TEST_F(PlayerControllerRevive, ReviveRestoresTheFighterAtASpawnPoint) {
  // The fighter died where it spawned, so without this move the position check would pass even if
  // OnRevive left it in place.
  s.fighter->transform().SetPosition({12.0f, 0.0f, -12.0f});
  s.fighter->OnRevive();
  const glm::vec3 at = s.fighter->transform().position();
  EXPECT_TRUE(glm::distance(at, s.kSpawnA) < 0.05f || glm::distance(at, s.kSpawnB) < 0.05f);
  EXPECT_EQ(s.fighter->healthPlayer, 100);
  EXPECT_EQ(s.healthText->text(), "100");
  EXPECT_FALSE(s.fighter->isDeath);
  EXPECT_FALSE(s.fighter->animator->GetBool("Death"));
  EXPECT_TRUE(s.Shown(s.fighter->playerCam));
  EXPECT_FALSE(s.Shown(s.fighter->deathCam));
  EXPECT_EQ(engine::Camera::main()->gameObject().name(), "Main Camera");
  // The revive adds back the one that the death took off: -1 + 1 = 0.
  EXPECT_EQ(s.ui->playerCount, 0);
  EXPECT_FALSE(s.ui->isRevive);
  EXPECT_EQ(s.SoundPlaying(), "sound7");
  EXPECT_TRUE(s.musicSource->isPlaying());
  s.Run(0.5);
  EXPECT_FALSE(s.fighter->animator->IsInState("Death"));
  // Steering works again.
  s.joystick->Hold({0.0f, 1.0f});
  s.Run(0.3);
  EXPECT_NEAR(s.fighter->rb->velocity().z, s.fighter->speed, 1e-3f);
}

// The hit that kills can also request a flinch. If that request outlived the death, it would play
// within these few frames instead of Idle.
TEST_F(PlayerControllerRevive, TheKillingHitLeavesNoFlinchForAfterTheRevive) {
  s.fighter->OnRevive();
  s.Step(3);
  EXPECT_TRUE(s.fighter->animator->IsInState("Idle")) << s.fighter->animator->currentStateName();
}

class PlayerControllerReviveWin : public ::testing::TestWithParam<bool> {};

TEST_P(PlayerControllerReviveWin, ReviveWinsTheWaveOnlyIfItsLastMonsterFellDuringTheOffer) {
  const bool lastMonsterFell = GetParam();
  PlayerTestScene s;
  s.Step();
  s.ui->OnWaveSpawn();
  // The argument is a change, not a total: +1 here and -1 further down bring the count back to
  // zero.
  s.ui->Set_MonsterCount(1);
  s.fighter->GetDame(100);
  s.Step();
  s.Run(3.1);
  s.ui->isRevive = true;  // the revive panel opened
  if (lastMonsterFell) s.ui->Set_MonsterCount(-1);
  s.Run(1.0);
  ASSERT_FALSE(s.winPopup->activeSelf()) << "no win while the offer is open";
  s.fighter->OnRevive();
  // The win popup does not have to appear inside OnRevive itself; it has just over half a second
  // to open.
  s.Run(0.55);
  EXPECT_EQ(s.winPopup->activeSelf(), lastMonsterFell);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerControllerReviveWin, ::testing::Bool());

TEST_F(PlayerControllerRevive, ImmortalForFiveSecondsAfterARevive) {
  engine::SceneObject& glow = *s.fighter->immotalFx;
  ASSERT_FALSE(glow.activeSelf());
  s.fighter->OnRevive();
  EXPECT_TRUE(s.fighter->isImmotal);
  EXPECT_TRUE(glow.activeSelf());
  // At 4.9 s even 1000 damage is ignored. Another 0.15 s passes the five seconds, and the next hit
  // counts: 100 - 10 = 90.
  s.Run(4.9);
  s.fighter->GetDame(1000);
  EXPECT_EQ(s.fighter->healthPlayer, 100);
  s.Run(0.15);
  EXPECT_FALSE(s.fighter->isImmotal);
  EXPECT_FALSE(glow.activeSelf());
  s.fighter->GetDame(10);
  EXPECT_EQ(s.fighter->healthPlayer, 90);
}

TEST_F(PlayerControllerRevive, ReviveLeavesMusicSwitchedOffSilent) {
  // A stored 1 means the music is off, so this is a switch and not a volume. The revive sound
  // still plays.
  engine::PlayerPrefs::SetFloat("BGM", 1.0f);
  s.fighter->OnRevive();
  EXPECT_FALSE(s.musicSource->isPlaying());
  EXPECT_EQ(s.SoundPlaying(), "sound7");
}

TEST_F(PlayerControllerRevive, ReviveKeepsAmmunitionAndBuffs) {
  // These differ from the starting 50 rounds and speed of 3, so a revive that reset them would be
  // noticed.
  s.fighter->bulletCurrent = 7;
  s.fighter->playerDame = 4;
  s.fighter->speed = 4.0f;
  s.fighter->OnRevive();
  EXPECT_EQ(s.fighter->bulletCurrent, 7);
  EXPECT_EQ(s.fighter->playerDame, 4);
  EXPECT_FLOAT_EQ(s.fighter->speed, 4.0f);
}

TEST_F(PlayerControllerRevive, FightingOnAfterAReviveCanDieAgain) {
  s.fighter->OnRevive();
  // Outlasts the immortality, or the hit below would be ignored. The panel is then closed by hand,
  // so that finding it open at the end proves the second death opened it.
  s.Run(5.1);
  s.ui->revivePanel->SetActive(false);
  s.fighter->GetDame(100);
  s.Step();
  EXPECT_TRUE(s.fighter->isDeath);
  EXPECT_EQ(s.ui->playerCount, -1);
  s.Run(3.1);
  EXPECT_TRUE(s.revivePanel->activeSelf());
}

}  // namespace
