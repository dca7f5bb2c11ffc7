// The home screen's map shop: a locked map shown in the carousel is offered at its price; with
// the coins it is bought in one go (coins spent, map open for good, chosen for the battle),
// without them the button says so and nothing changes. The home screen opens on the map chosen
// last.
#include "frontend/MapShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/Content.h"
#include "content/home/MapShopPanel.h"
#include "frontend/HomeUIManager.h"
#include "frontend/MapManager.h"
#include "match/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetLocator.h"

namespace {

// Drives the real home scene headlessly with simulated touches and reads the outcome from the
// widgets, the stored values and MapManager. ShowLockedMap stores the coins before it loads the
// scene, because the home start adds its gift to whatever is stored, and then Tap presses buttons
// by name. The in-memory settings outlive a scene load, which is how a test plays the next launch.
constexpr float kFrame = 1.0f / 60.0f;
// A zero-based index into both the price table and the map list. It is also the number of btnNext
// presses, which reaches this map only if the carousel opens on map 0.
constexpr int kLockedMap = 3;
constexpr int kGift = HomeUIManager::kCoinsPerStart;

class MapShopTest : public ::testing::Test {
 protected:
  MapShopTest() {
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(settings.get());
    // Any first-play value of 0 would send the home screen straight on into the battle, with no
    // carousel to press.
    engine::PlayerPrefs::SetInt("FRISTPLAY", 3);
    content::InstallServices(world, content::Platform::Headless);
    content::RegisterScenes(world, content::Platform::Headless);
    input = world.GetSystem<engine::Input>();
  }
  // This body runs before the members are destroyed, so PlayerPrefs drops its raw pointer before
  // the settings are freed.
  ~MapShopTest() override {
    engine::PlayerPrefs::Install(nullptr);
    engine::Log::SetEcho(true);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Press and release fall in separate frames, so the input system sees both. A failed ASSERT here
  // leaves only this helper; the calling test runs on.
  void Tap(const std::string& name) {
    const std::optional<glm::vec2> at = engine::WidgetLocator::Centre(world, name, 0);
    ASSERT_TRUE(at) << name << " is not on screen";
    input->TouchDown(0, *at);
    Step();
    input->TouchUp(0, *at);
    Step();
  }
  // The home screen with the carousel turned to the locked map.
  void ShowLockedMap(int coinsBefore) {
    engine::PlayerPrefs::SetInt("COIN", coinsBefore);
    world.LoadSceneNow(0);
    Step(2);
    Tap("changeMap");
    for (int i = 0; i < kLockedMap; ++i) Tap("btnNext");
    Step();
  }
  bool Shown(const std::string& name) const {
    const engine::SceneObject* o = world.Find(name);
    return o && o->activeInHierarchy();
  }
  std::string TextOf(const std::string& name) const {
    return world.Find(name)->GetComponent<engine::Text>()->text();
  }
  // Looked up again on each call because a scene load replaces the objects, so a reference kept
  // across LoadSceneNow would dangle.
  MapManager& Maps() const { return *world.Find("MapManager")->GetComponent<MapManager>(); }

  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
  engine::Engine world{4};
  engine::Input* input = nullptr;
};

TEST_F(MapShopTest, EnoughCoinsBuyTheMapForGoodInOneGo) {
  const int price = content::kMapPrices[kLockedMap];
  // The home start adds kGift, so the player arrives with price + 250 and has exactly 250 left
  // after buying.
  ShowLockedMap(price - kGift + 250);
  ASSERT_TRUE(Shown("popupShopMap"));
  EXPECT_EQ(TextOf("mapPrice"), std::to_string(price) + " coins");
  EXPECT_EQ(TextOf("buyMapBtnText"), "BUY");
  // Merely turning the carousel to a locked map must not store it as the chosen one.
  EXPECT_NE(engine::PlayerPrefs::GetInt(MapShop::CHOSENMAP), kLockedMap) << "a locked choice";

  Tap("buyMapBtn");
  EXPECT_EQ(DataManager::GET_COIN(), 250);
  EXPECT_TRUE(MapShop::Bought(kLockedMap));
  EXPECT_FALSE(Maps().maps[kLockedMap].isLock);
  EXPECT_FALSE(Shown("popupShopMap"));
  EXPECT_EQ(TextOf("textCoin"), "250");
  EXPECT_TRUE(world.Find("sellectBtn")->GetComponent<engine::Button>()->interactable);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MapShop::CHOSENMAP), kLockedMap);

  world.LoadSceneNow(0);  // the next launch
  Step(2);
  EXPECT_FALSE(Maps().maps[kLockedMap].isLock) << "the purchase did not last";
  EXPECT_EQ(Maps().currentMap, kLockedMap) << "the carousel forgot the chosen map";
  EXPECT_EQ(engine::PlayerPrefs::GetInt(MapShop::CHOSENMAP), kLockedMap);
}

TEST_F(MapShopTest, TooFewCoinsSaySoAndBuyNothing) {
  ShowLockedMap(0);
  ASSERT_TRUE(Shown("popupShopMap"));
  EXPECT_EQ(TextOf("buyMapBtnText"), "NOT ENOUGH COINS");
  EXPECT_FALSE(world.Find("buyMapBtn")->GetComponent<engine::Button>()->interactable);
  // The touch still lands on the disabled button; the coins and the lock must stay as they were.
  Tap("buyMapBtn");
  EXPECT_EQ(DataManager::GET_COIN(), kGift);
  EXPECT_FALSE(MapShop::Bought(kLockedMap));
  EXPECT_TRUE(Maps().maps[kLockedMap].isLock);

  Tap("btnPrevious");  // an open map: nothing to sell
  EXPECT_FALSE(Shown("popupShopMap"));
}

}  // namespace
