// The home screen: the first launch goes on into the battle and leaves the tutorial's progress
// alone; a later launch shows "Play" and the coins and adds the gift; the banner comes down at
// home; the carousel wraps round, lights each map's stars and locks the last two.

#include "frontend/HomeUIManager.h"

#include <gtest/gtest.h>

#include "content/AdvertService.h"
#include "content/home/MapCatalogue.h"
#include "frontend/HomeTestScene.h"
#include "services/AdmobManager.h"

namespace {

using hometest::HomeScene;

TEST(HomeScreen, FirstLaunchGoesOnIntoTheBattleAndLeavesTheProgressToTheTutorial) {
  HomeScene s({.firstPlay = 0});
  EXPECT_TRUE(s.BattleStarted()) << "nobody pressed anything";
  EXPECT_EQ(DataManager::GET_FRISTPLAY(), 0) << "the battle's tutorial writes it";
  EXPECT_EQ(DataManager::GET_COIN(), HomeUIManager::kCoinsPerStart);
}

TEST(HomeScreen, LaterLaunchShowsPlayAndTheCoinsAndTheMainButtonStartsTheBattle) {
  HomeScene s({.coins = 500});
  EXPECT_FALSE(s.BattleStarted());
  EXPECT_EQ(s.Caption("textPlayBtn"), "Play");
  EXPECT_EQ(s.Caption("textCoin"), "500") << "the gift shows at the next start";
  EXPECT_EQ(DataManager::GET_COIN(), 500 + HomeUIManager::kCoinsPerStart);
  EXPECT_NE(s.Shown("changeMap"), nullptr);
  EXPECT_EQ(s.Shown("popupSellectMap"), nullptr);
  EXPECT_EQ(s.Events("music", "\"clip\":\"home\"").size(), 1u);
  s.Click("sellectBtn");
  EXPECT_TRUE(s.BattleStarted());
}

TEST(HomeScreen, ComingHomeTakesTheBannerDown) {
  HomeScene s;
  ASSERT_TRUE(AdmobManager::ins);
  AdmobManager::ins->LoadBannerAd();
  s.Run(content::kAdvertLoadSeconds + 0.1);
  ASSERT_NE(s.Shown("bannerAdvert"), nullptr);
  s.world.LoadScene(content::kHomeSceneIndex);
  s.Step(2);
  EXPECT_EQ(s.Shown("bannerAdvert"), nullptr);
  EXPECT_EQ(AdmobManager::ins->_bannerView, nullptr);
}

TEST(HomeScreen, CarouselWrapsRoundLightsTheStarsAndLocksTheLastTwo) {
  HomeScene s;
  s.Click("changeMap");
  EXPECT_TRUE(s.Shown("popupSellectMap"));
  EXPECT_EQ(s.Shown("changeMap"), nullptr);
  EXPECT_EQ(s.Caption("textPlayBtn"), "Sellect");
  const auto& catalogue = content::MapCatalogue();
  ASSERT_EQ(catalogue.size(), 5u);
  // Previous from the first map shows the last; next from the last shows the first.
  const int order[] = {4, 3, 2, 1, 0, 1, 2, 3, 4, 0};
  for (int i = 0; i < 10; ++i) {
    s.Click(i < 5 ? "btnPrevious" : "btnNext");
    const int shown = order[i];
    SCOPED_TRACE(shown);
    ASSERT_EQ(s.maps().currentMap, shown);
    const Map& map = catalogue[shown];
    EXPECT_EQ(s.maps().iconMap->sprite, map.imgIconMap);
    EXPECT_EQ(s.maps().backgroundMap->sprite, map.imgBackgroundMap);
    for (int star = 0; star < 5; ++star)
      EXPECT_EQ(s.Shown("star" + std::to_string(star)) != nullptr, star < map.star) << star;
    const bool locked = shown >= 3;
    EXPECT_EQ(map.isLock, locked);
    EXPECT_EQ(s.Shown("lockOb") != nullptr, locked);
    EXPECT_EQ(s.home().sellectBtn->interactable, !locked);
    EXPECT_EQ(s.home().sellectBtn->image->sprite, s.home().spriteBtnPlay[locked ? 1 : 0]);
    EXPECT_EQ(s.Caption("textPlayBtn"), locked ? "Lock" : "Sellect");
  }
  EXPECT_EQ(catalogue[2].star, 3) << "the map the stars case reads";
  s.Click("sellectBtn");
  EXPECT_EQ(s.Caption("textPlayBtn"), "Play");
  EXPECT_FALSE(s.BattleStarted()) << "the first press confirms";
}

}  // namespace
