// The static facade: forwarding to the installed store, the in-memory stand-in when none is
// installed, and a destroyed store never left installed.
#include <gtest/gtest.h>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace {

using engine::PlayerPrefs;
using engine::StoredSettings;

// Checks the static PlayerPrefs calls against a real StoredSettings in a temporary folder, and
// against no store at all. A test opens a store, installs its raw pointer while keeping ownership,
// writes through the facade, then destroys the store and reopens the folder to see what reached
// the file. The installed pointer is shared by the whole process, so each test must leave it null
// for the next.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Install(nullptr); }
  storage_test::TempFolder temp;
  storage_test::TraceCapture trace;
};

TEST_F(PlayerPrefsTest, CallsReachTheInstalledStoreAndItsFile) {
  auto settings = StoredSettings::Open(temp.path());
  PlayerPrefs::Install(settings.get());
  PlayerPrefs::SetInt("COIN", 10000);
  PlayerPrefs::SetFloat("BGM", 1.0f);
  PlayerPrefs::SetInt("REVIEW", 1);
  PlayerPrefs::DeleteKey("REVIEW");
  EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 10000);
  EXPECT_EQ(PlayerPrefs::GetFloat("BGM"), 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("LEVEL", 1), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("REVIEW"));
  // Destroying the store closes its file and uninstalls it, so the values below can only come from
  // disk.
  settings.reset();

  auto reopened = StoredSettings::Open(temp.path());
  EXPECT_EQ(reopened->GetInt("COIN"), 10000);
  EXPECT_EQ(reopened->GetFloat("BGM"), 1.0f);
  EXPECT_FALSE(reopened->HasKey("REVIEW"));
  EXPECT_TRUE(trace.logLines.empty());
}

TEST_F(PlayerPrefsTest, WithoutAStoreCallsWorkInMemoryAndWarnOnce) {
  PlayerPrefs::Install(nullptr);
  PlayerPrefs::SetInt("FRISTPLAY", 1);
  PlayerPrefs::SetFloat("SOUNDFX", 1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("FRISTPLAY"), 1);
  EXPECT_EQ(PlayerPrefs::GetFloat("SOUNDFX"), 1.0f);
  EXPECT_EQ(trace.logLines.size(), 1u);
  // Both writes are traced, though the warning comes once.
  EXPECT_EQ(trace.prefs.size(), 2u);
}

TEST_F(PlayerPrefsTest, DestroyedStoreIsUninstalledNotLeftDangling) {
  auto settings = StoredSettings::Open(temp.path());
  PlayerPrefs::Install(settings.get());
  PlayerPrefs::SetInt("COIN", 5);
  settings.reset();
  EXPECT_EQ(PlayerPrefs::installed(), nullptr);
  PlayerPrefs::SetInt("COIN", 6);  // the stand-in takes it
  // The file still holds 5: the 6 written after the store was gone never reached it.
  EXPECT_EQ(StoredSettings::Open(temp.path())->GetInt("COIN"), 5);
}

}  // namespace
