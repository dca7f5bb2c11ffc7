// The progress store: what a fresh install reads, adding setters, per-kind kill keys, the
// switch reading, and values that survive a relaunch.
#include "match/DataManager.h"

#include <climits>

#include <gtest/gtest.h>

#include "match/MatchTestScene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace {

using engine::PlayerPrefs;
using engine::StoredSettings;

// Checks the progress accessors against a settings store opened in a temporary folder. SetUp
// installs that store in PlayerPrefs and then creates a DataManager, whose ins pointer the kill
// counters go through; coins, level and switches use static methods. Several tests seed or read
// the raw keys through PlayerPrefs, so a renamed key fails here even if getter and setter still
// agree.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = StoredSettings::Open(temp.path());
    PlayerPrefs::Install(settings.get());
    DataManager& data = scene.world.CreateObject("data").AddComponent<DataManager>();
    // ins is checked only after the new component has had a frame.
    scene.Step();
    ASSERT_EQ(DataManager::ins.get(), &data);
  }
  void TearDown() override { PlayerPrefs::Install(nullptr); }

  // Members are destroyed in reverse order: the scene first, then the store, and last the folder
  // that holds its data.
  storage_test::TempFolder temp;
  std::unique_ptr<StoredSettings> settings;
  matchtest::MatchTestScene scene;
};

TEST_F(DataManagerTest, FreshInstallHasNoCoinsBothSwitchesOnAndNoKills) {
  EXPECT_EQ(DataManager::GET_COIN(), 0);
  EXPECT_EQ(DataManager::GET_LEVEL(), 0);
  EXPECT_EQ(DataManager::GET_FRISTPLAY(), 0);
  EXPECT_TRUE(DataManager::IsSwitchOn(DataManager::GET_BGM()));
  EXPECT_TRUE(DataManager::IsSwitchOn(DataManager::GET_SOUNDFX()));
  for (int kind = 0; kind < 32; ++kind) EXPECT_EQ(DataManager::ins->GetKillValue(kind), 0);
}

TEST_F(DataManagerTest, CoinAndLevelSettersAddToWhatIsStored) {
  // The seed of 5 tells adding from overwriting: 5 + 100 + 100 is 205, while a plain store would
  // leave 100.
  PlayerPrefs::SetInt("COIN", 5);
  DataManager::SET_COIN(100);
  DataManager::SET_COIN(100);
  EXPECT_EQ(DataManager::GET_COIN(), 205);
  DataManager::SET_COIN(-300);
  EXPECT_EQ(DataManager::GET_COIN(), -95) << "a negative amount subtracts, unclamped";

  DataManager::SET_LEVEL(1);
  DataManager::SET_LEVEL(1);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 2);
}

TEST_F(DataManagerTest, CoinTotalSaturatesAtTheThirtyTwoBitLimits) {
  // Only 50 below the limit, so adding 10000 would pass it by 9950; a signed overflow is undefined
  // in C++, so the sum has to be clamped.
  PlayerPrefs::SetInt("COIN", INT_MAX - 50);
  DataManager::SET_COIN(10000);
  EXPECT_EQ(DataManager::GET_COIN(), INT_MAX) << "no wrap to a debt";
  PlayerPrefs::SetInt("COIN", INT_MIN + 50);
  DataManager::SET_COIN(-10000);
  EXPECT_EQ(DataManager::GET_COIN(), INT_MIN);
}

TEST_F(DataManagerTest, KillsCountPerKindUnderTheirOwnKey) {
  // The argument is the kind, not an amount; one call adds one kill to that kind.
  DataManager::ins->SetKillValue(3);
  DataManager::ins->SetKillValue(3);
  DataManager::ins->SetKillValue(10);
  EXPECT_EQ(PlayerPrefs::GetInt("KILLCOUNT_MONSTER3"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("KILLCOUNT_MONSTER10"), 1) << "no leading zeros, no cut digits";
  EXPECT_FALSE(PlayerPrefs::HasKey("KILLCOUNT_MONSTER03"));
  for (int kind : {0, 1, 2, 4, 31}) EXPECT_EQ(DataManager::ins->GetKillValue(kind), 0) << kind;
}

TEST_F(DataManagerTest, SwitchesAreOnOnlyAtExactlyZero) {
  struct Case {
    float stored;
    bool on;
  };
  // Negative zero compares equal to zero and so reads as on, while 1e-6 shows that no tolerance is
  // applied.
  for (const Case c : {Case{0.0f, true}, Case{1.0f, false}, Case{0.5f, false}, Case{-0.0f, true},
                       Case{1e-6f, false}}) {
    DataManager::SET_BGM(c.stored);
    DataManager::SET_SOUNDFX(c.stored);
    EXPECT_EQ(DataManager::IsSwitchOn(DataManager::GET_BGM()), c.on) << c.stored;
    EXPECT_EQ(DataManager::IsSwitchOn(DataManager::GET_SOUNDFX()), c.on) << c.stored;
  }
}

TEST_F(DataManagerTest, ValuesWrittenUnderTheKeysSurviveARelaunch) {
  DataManager::SET_COIN(10000);
  DataManager::SET_LEVEL(1);
  DataManager::SET_BGM(1.0f);
  DataManager::SET_SOUNDFX(1.0f);
  DataManager::SET_FRISTPLAY(3);
  DataManager::ins->SetKillValue(0);
  // Released before a second store opens on the same folder, so the values below cannot come from
  // this one's memory. PlayerPrefs was installed with the released store, so the checks read
  // relaunched directly.
  settings.reset();

  auto relaunched = StoredSettings::Open(temp.path());
  EXPECT_EQ(relaunched->GetInt("COIN"), 10000);
  EXPECT_EQ(relaunched->GetInt("LEVEL"), 1);
  EXPECT_EQ(relaunched->GetFloat("BGM"), 1.0f);
  EXPECT_EQ(relaunched->GetFloat("SOUNDFX"), 1.0f);
  EXPECT_EQ(relaunched->GetInt("FRISTPLAY"), 3);
  EXPECT_EQ(relaunched->GetInt("KILLCOUNT_MONSTER0"), 1);
}

}  // namespace
