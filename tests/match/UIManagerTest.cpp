// The match flow and HUD: the first frame's choice between tutorial and shop, the win test and
// its pause into the next shop, one win per wave however many tests pass, the target health bar
// and its rounding, the fades, the indicators, the counters, the buttons and the damage text.
#include "match/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchFlowScene.h"
#include "player/PlayerController.h"

namespace {

using matchtest::kFrame;
using matchtest::MatchFlowOptions;
using matchtest::MatchFlowScene;

// Timed steps land in the first frame at or after their time.
constexpr double kSlack = kFrame + 1e-6;
constexpr double kWinPause = UIManager::kWinPopupDelay + UIManager::kWinPopupSeconds;

std::vector<double> ActiveTimes(const MatchFlowScene& s, const std::string& object, bool shown) {
  std::vector<double> times;
  for (const auto& e :
       s.Events("active", "\"obj\":\"" + object + "\",\"v\":" + (shown ? "true" : "false")))
    times.push_back(e.time);
  return times;
}

std::vector<double> SoundTimes(const MatchFlowScene& s, int index) {
  std::vector<double> times;
  for (const auto& e : s.Events("sound", "\"clip\":\"" + MatchFlowScene::ClipName(index) + "\""))
    times.push_back(e.time);
  return times;
}

// The frame in which the monster counter last came down to 0: the moment of the win.
double LastTimeCountReachedZero(const MatchFlowScene& s) {
  const auto zeros = s.Events("text", "\"obj\":\"monsterCountText\",\"v\":\"0\"");
  return zeros.empty() ? -1.0 : zeros.back().time;
}

// From the shop to a wave whose monsters have all just died.
double PlayWaveToItsLastKill(MatchFlowScene& s) {
  s.StartWave();
  EXPECT_FALSE(s.LiveMonsters().empty());
  s.PressF5();
  EXPECT_TRUE(s.LiveMonsters().empty());
  return LastTimeCountReachedZero(s);
}

TEST(UIManager, FirstFrameOpensTheShopOneSecondLaterUnlessTheTutorialIsDue) {
  const struct {
    int firstPlay;
    bool tutorial;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("FRISTPLAY " + std::to_string(c.firstPlay));
    MatchFlowScene s({.firstPlay = c.firstPlay});
    const double firstFrame = s.world.time();
    s.Run(3.0);
    if (c.tutorial) {
      EXPECT_EQ(s.tutorial->steps, std::vector<int>{0});
      EXPECT_FALSE(s.ShopOpen()) << "the tutorial hands the flow over itself";
      continue;
    }
    EXPECT_TRUE(s.tutorial->steps.empty());
    const auto opened = ActiveTimes(s, "shop", true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0] - firstFrame, UIManager::kShopDelay, kSlack);
    EXPECT_EQ(s.shopWaveText->text(), "关卡1");
  }
}

TEST(UIManager, FirstPlayWithoutTutorialStepsInTheSceneStillReachesTheShop) {
  MatchFlowScene s({.firstPlay = 0, .tutorial = false});
  s.Run(UIManager::kShopDelay + kFrame);
  EXPECT_TRUE(s.ShopOpen());
}

TEST(UIManager, TutorialsLastStepStartsTheFlowOnItsOwnObject) {
  MatchFlowScene s({.firstPlay = 0});
  s.Run(2.0);
  ASSERT_FALSE(s.ShopOpen());
  s.tutorial->StartCoroutine(s.ui->StartFlowGame());
  s.Run(UIManager::kShopDelay - 0.1);
  EXPECT_FALSE(s.ShopOpen());
  s.Run(0.1 + kFrame);
  EXPECT_TRUE(s.ShopOpen());
}

// The popup 0.5 s after the last kill with the music stopped and the win sound, then 3 s later
// the popup gone, the wave number raised and the shop open on it; an interstitial first only
// once more than five waves were started since launch.
TEST(UIManager, WinPauseShowsThePopupThenTheShopWithTheNextWave) {
  const struct {
    int playCountBefore;  // the claim raises it by one
    int interstitials;
  } cases[] = {{0, 0}, {4, 0}, {5, 1}, {20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("playCount " + std::to_string(c.playCountBefore + 1));
    MatchFlowScene s({.playCount = c.playCountBefore});
    s.Run(1.5);
    const double win = PlayWaveToItsLastKill(s);
    ASSERT_EQ(s.ui->MonsterCount(), 0);
    EXPECT_TRUE(s.MusicPlaying()) << "the fight's music plays until the popup";
    EXPECT_FALSE(s.ShopOpen());

    s.Run(win + UIManager::kWinPopupDelay - kFrame - s.world.time());
    EXPECT_FALSE(s.winPopup->activeSelf());
    EXPECT_TRUE(s.MusicPlaying());
    s.Run(2 * kFrame);
    EXPECT_TRUE(s.winPopup->activeSelf());
    EXPECT_FALSE(s.MusicPlaying());
    EXPECT_EQ(s.SoundsPlayed().back(), UIManager::kWinSound);
    const auto winSounds = SoundTimes(s, UIManager::kWinSound);
    ASSERT_EQ(winSounds.size(), 1u);
    EXPECT_NEAR(winSounds[0] - win, UIManager::kWinPopupDelay, kSlack);
    EXPECT_EQ(s.level->waveCurrent, 1);
    EXPECT_EQ(s.adverts->interstitials, 0) << "the advert comes with the shop, not the popup";

    s.Run(win + kWinPause + kFrame - s.world.time());
    const auto shown = ActiveTimes(s, "winPopup", true);
    const auto hidden = ActiveTimes(s, "winPopup", false);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NEAR(shown[0] - win, UIManager::kWinPopupDelay, kSlack);
    EXPECT_NEAR(hidden[0] - win, kWinPause, kSlack);
    const auto shopOpened = ActiveTimes(s, "shop", true);
    ASSERT_EQ(shopOpened.size(), 2u) << "the first shop and the one after the win";
    EXPECT_NEAR(shopOpened[1] - win, kWinPause, kSlack);
    EXPECT_EQ(s.level->waveCurrent, 2);
    EXPECT_EQ(s.shopWaveText->text(), "关卡2");
    EXPECT_EQ(s.adverts->interstitials, c.interstitials);
    EXPECT_FALSE(s.MusicPlaying()) << "no music between the win and the next countdown";
  }
}

// Win tests that pass once a wave is won: a stray -1 from a monster under the floor, or a
// revive whose death came in the 3 s before the revive panel opened.
void StrayMinusOne(MatchFlowScene& s) {
  s.ui->Set_MonsterCount(-1);
}
void ReviveAfterAnEarlierDeath(MatchFlowScene& s) {
  s.ui->isRevive = true;
  s.ui->isRevive = false;
  s.ui->CheckStatusLevel();
}

TEST(UIManager, AWaveIsWonOnceHoweverManyWinTestsPassDuringItsPauseOrShop) {
  const struct {
    const char* what;
    double afterWin;
    void (*test)(MatchFlowScene&);
  } cases[] = {
      {"stray -1 before the popup", 0.2, StrayMinusOne},
      {"stray -1 with the popup up", 2.0, StrayMinusOne},
      {"stray -1 in the shop", kWinPause + 1.0, StrayMinusOne},
      {"revive before the popup", 0.2, ReviveAfterAnEarlierDeath},
      {"revive with the popup up", 2.0, ReviveAfterAnEarlierDeath},
      {"revive in the shop", kWinPause + 1.0, ReviveAfterAnEarlierDeath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MatchFlowScene s;
    s.Run(1.5);
    const double win = PlayWaveToItsLastKill(s);
    s.Run(win + c.afterWin - s.world.time());
    c.test(s);
    c.test(s);
    s.Run(2 * kWinPause);
    EXPECT_EQ(s.level->waveCurrent, 2);
    EXPECT_EQ(ActiveTimes(s, "winPopup", true).size(), 1u);
    EXPECT_EQ(SoundTimes(s, UIManager::kWinSound).size(), 1u);
    EXPECT_TRUE(s.ShopOpen());

    // The next wave is won as usual; a stray -1 carried over wins it before its last kill, still
    // once.
    const double nextWin = PlayWaveToItsLastKill(s);
    s.Run(nextWin + kWinPause + kFrame - s.world.time());
    EXPECT_EQ(s.level->waveCurrent, 3);
    EXPECT_EQ(ActiveTimes(s, "winPopup", true).size(), 2u);
  }
}

// Only a wave's spawn makes a win possible: a revive during the first shop or the countdown
// wins nothing, and the countdown's wave is still played.
TEST(UIManager, WinTestBeforeAWavesMonstersCameWinsNothing) {
  MatchFlowScene s;
  s.Run(1.5);
  ReviveAfterAnEarlierDeath(s);
  s.Claim();
  s.Run(1.0);
  ReviveAfterAnEarlierDeath(s);
  s.Run(2 * kWinPause);
  EXPECT_EQ(s.level->waveCurrent, 1);
  EXPECT_TRUE(ActiveTimes(s, "winPopup", true).empty());
  EXPECT_EQ(s.LiveMonsters().size(), 3u);
  EXPECT_EQ(s.ui->MonsterCount(), 3);
}

TEST(UIManager, LastKillWhileTheRevivePanelIsOpenIsWonAtTheRevive) {
  MatchFlowScene s;
  s.Run(1.5);
  s.StartWave();
  s.ui->isRevive = true;
  s.PressF5();
  ASSERT_EQ(s.ui->MonsterCount(), 0);
  s.Run(2 * kWinPause);
  EXPECT_FALSE(s.winPopup->activeSelf());
  EXPECT_EQ(s.level->waveCurrent, 1);

  const double revive = s.world.time();
  s.ui->isRevive = false;
  s.ui->CheckStatusLevel();
  s.Run(kWinPause + kFrame);
  const auto shown = ActiveTimes(s, "winPopup", true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0] - revive, UIManager::kWinPopupDelay, kSlack);
  EXPECT_EQ(s.level->waveCurrent, 2);
  EXPECT_TRUE(s.ShopOpen());
}

TEST(UIManager, TargetHealthBarShowsTheSliderShareRoundedHalfToEven) {
  const struct {
    int start;
    int current;
    float value;  // what the slider keeps
    const char* text;
  } cases[] = {
      {8, 1, 1.0f, "12%"},     {8, 3, 3.0f, "38%"},   {8, 8, 8.0f, "100%"},
      {8, -5, 0.0f, "0%"},     {8, 12, 8.0f, "100%"}, {40, 1, 1.0f, "2%"},
      {200, 1, 1.0f, "0%"},    {200, 3, 3.0f, "2%"},  {1500, 1499, 1499.0f, "100%"},
      {1500, 7, 7.0f, "0%"},   {16, 0, 0.0f, "0%"},   {0, 0, 0.0f, "0%"},
      {166, 83, 83.0f, "50%"},
  };
  MatchFlowScene s;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.start));
    s.healthBar->SetAlpha(0.0f);
    s.ui->ActiveHeathBossBar(c.start, c.current);
    EXPECT_FLOAT_EQ(s.healthBar->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(s.sliderHeath->maxValue(), static_cast<float>(c.start));
    EXPECT_FLOAT_EQ(s.sliderHeath->value(), c.value);
    EXPECT_EQ(s.heathPercent->text(), c.text);
  }
}

TEST(UIManager, RedFlashIsGoneHalfASecondAfterAHitAndTheTargetBarTwoSeconds) {
  MatchFlowScene s;
  s.redView->SetAlpha(1.0f);
  s.ui->ActiveHeathBossBar(16, 8);
  s.Run(0.25);
  EXPECT_NEAR(s.redView->alpha(), 0.5f, 2 * kFrame);
  EXPECT_NEAR(s.healthBar->alpha(), 0.875f, kFrame);
  s.Run(0.25 + kFrame);
  EXPECT_FLOAT_EQ(s.redView->alpha(), 0.0f);
  EXPECT_GT(s.healthBar->alpha(), 0.7f);
  s.Run(1.5 + kFrame);
  EXPECT_FLOAT_EQ(s.healthBar->alpha(), 0.0f);
  s.Run(1.0);
  EXPECT_FLOAT_EQ(s.redView->alpha(), 0.0f) << "both rest at transparent";

  s.redView->SetAlpha(1.0f);
  s.ui->ActiveHeathBossBar(16, 4);
  s.Step();
  EXPECT_GT(s.redView->alpha(), 0.9f) << "the next hit shows them again";
  EXPECT_GT(s.healthBar->alpha(), 0.9f);
}

// Each showing starts its own hiding routine, so the first one hides the indicator even when a
// later call showed it again.
TEST(UIManager, IndicatorHidesOneSecondAfterItsFirstShowing) {
  const struct {
    const char* name;
    void (UIManager::*show)();
    engine::SceneObject* MatchFlowScene::*indicator;
  } cases[] = {{"kill", &UIManager::ActiveKillIcon, &MatchFlowScene::killDislay},
               {"coin", &UIManager::ActivePropCoin, &MatchFlowScene::coinDislay}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MatchFlowScene s;
    engine::SceneObject& indicator = *(s.*c.indicator);
    (s.ui->*c.show)();
    EXPECT_TRUE(indicator.activeSelf());
    s.Run(0.5);
    (s.ui->*c.show)();
    s.Run(0.5 - 2 * kFrame);
    EXPECT_TRUE(indicator.activeSelf());
    s.Run(3 * kFrame);
    EXPECT_FALSE(indicator.activeSelf()) << "1 s after the first showing";
    s.Run(0.6);
    EXPECT_FALSE(indicator.activeSelf());
  }
}

TEST(UIManager, CountersArePlainSumsOfTheirChanges) {
  MatchFlowScene s;
  s.ui->Set_PlayerCount(-1);  // the human fighter dies with no AI fighter about
  EXPECT_EQ(s.ui->playerCount, -1);
  EXPECT_EQ(s.playerCountText->text(), "-1");
  s.ui->Set_PlayerCount(1);
  s.ui->RewardAddTeam();
  EXPECT_EQ(s.fighterAnchor->children().size(), 3u) << "three AI fighters join";
  EXPECT_EQ(s.ui->playerCount, 3);
  EXPECT_EQ(s.playerCountText->text(), "3");

  s.ui->Set_MonsterCount(-2);
  EXPECT_EQ(s.ui->MonsterCount(), -2);
  EXPECT_EQ(s.monsterCountText->text(), "-2");
  s.ui->Set_MonsterCount(5);
  EXPECT_EQ(s.monsterCountText->text(), "3");
}

TEST(UIManager, BulletAndHealthRewardsReachTheHumanFighterAndItsNumbers) {
  MatchFlowScene s;
  auto& fighter = s.world.CreateObject("fighter", s.fighterAnchor).AddComponent<PlayerController>();
  s.Step();
  const int bullets = fighter.bulletCurrent;
  const int health = fighter.healthPlayer;
  s.warningBullet->SetActive(true);
  s.ui->RewardAddBullet();
  s.ui->RewardAddHeath();
  EXPECT_EQ(fighter.bulletCurrent, bullets + UIManager::kRewardBullets);
  EXPECT_EQ(s.bulletCount->text(), std::to_string(bullets + UIManager::kRewardBullets));
  EXPECT_FALSE(s.warningBullet->activeSelf()) << "a refill takes the warning away";
  EXPECT_EQ(fighter.healthPlayer, health + UIManager::kRewardHealth);
  EXPECT_EQ(s.heathPlayer->text(), std::to_string(health + UIManager::kRewardHealth));
}

TEST(UIManager, ButtonsPlayTheClickAndOpenTheirPanelsOrAskForTheirAdverts) {
  MatchFlowScene s;
  s.settingBtn->onClick.Invoke();
  EXPECT_TRUE(s.settingPanel->activeSelf());
  s.deadNoteBtn->onClick.Invoke();
  EXPECT_TRUE(s.deadNotePanel->activeSelf());
  EXPECT_EQ(s.SoundsPlayed(), (std::vector<int>{UIManager::kClickSound, UIManager::kClickSound}));

  s.addAmmo->onClick.Invoke();
  s.addHeath->onClick.Invoke();
  s.addTeam->onClick.Invoke();
  EXPECT_EQ(s.adverts->rewarded, (std::vector<int>{8, 9, 0}));
  EXPECT_EQ(s.SoundsPlayed().size(), 2u) << "the advert buttons are silent";
  EXPECT_TRUE(s.addAmmo->gameObject().activeSelf()) << "and stay shown";
}

TEST(UIManager, DamageTextStartsAboveThePointWithItsTextColourAndScale) {
  MatchFlowScene s;
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  s.ui->AddDamageText({1.0f, 2.0f, 3.0f}, "-25", red, 2.0f);
  FloatingText* text = nullptr;
  for (const auto& o : s.pooler->listPool[2].group->children())
    if (o->activeSelf() && o->GetComponent<FloatingText>()) text = o->GetComponent<FloatingText>();
  ASSERT_NE(text, nullptr);
  const glm::vec3 at = text->transform().position();
  EXPECT_FLOAT_EQ(at.x, 1.0f);
  EXPECT_FLOAT_EQ(at.y, 2.0f + UIManager::kDamageTextRise);
  EXPECT_FLOAT_EQ(at.z, 3.0f);
  EXPECT_EQ(text->textDame->text(), "-25");
  EXPECT_EQ(text->textDame->color, red);
  EXPECT_EQ(text->transform().localScale(), glm::vec3(2.0f, 2.0f, 0.0f));

  // The pool holds two. Under heavy fire the oldest text starts over as the newest hit, without
  // a line in the log; the pool neither grows nor loses a text.
  s.Run(0.5);
  s.ui->AddDamageText({0.0f, 0.0f, 0.0f}, "-1", red, 1.0f);
  for (int hit = 0; hit < 20; ++hit) s.ui->AddDamageText({5.0f, 0.0f, 0.0f}, "-3", red, 1.0f);
  EXPECT_EQ(s.CountLog("TextDameOverload"), 0);
  int texts = 0;
  for (const auto& o : s.pooler->listPool[2].group->children()) {
    const auto* floating = o->GetComponent<FloatingText>();
    if (!floating) continue;
    ++texts;
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(floating->textDame->text(), "-3");
  }
  EXPECT_EQ(texts, 2);
  s.Run(0.6);
  EXPECT_TRUE(text->gameObject().activeSelf()) << "it rises and fades from its new start";
  s.Run(0.5);
  EXPECT_EQ(s.pooler->Available("TextDame"), 2) << "the texts went back by themselves";
}

}  // namespace
