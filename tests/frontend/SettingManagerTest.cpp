// The settings panel as the home screen opens it: marks shown from the stored switches, a press
// stores at once and starts or stops the music, a stored value other than 0 or 1 reads as off,
// and the close button clicks only with sounds on.

#include "frontend/SettingManager.h"

#include <gtest/gtest.h>

#include "frontend/HomeTestScene.h"

namespace {

using hometest::HomeScene;
using hometest::Stored;

int ClickSounds(const HomeScene& s) {
  return static_cast<int>(s.Events("sound", "\"src\":\"soundSource\"").size());
}

TEST(SettingsPanel, SwitchesTakeEffectAtOnceAndAreStored) {
  HomeScene s;
  s.Click("settingBtn");
  ASSERT_TRUE(s.Shown("popupSetting"));
  EXPECT_TRUE(s.Shown("bmgOn") && !s.Shown("bmgOff")) << "a fresh install has music on";
  EXPECT_TRUE(s.Shown("soundOn") && !s.Shown("soundOff"));
  ASSERT_TRUE(s.MusicPlaying());

  s.Click("bmg");
  EXPECT_FALSE(s.MusicPlaying());
  EXPECT_EQ(DataManager::GET_BGM(), SettingManager::kOff);
  EXPECT_TRUE(s.Shown("bmgOff") && !s.Shown("bmgOn"));
  s.Click("bmg");
  EXPECT_TRUE(s.MusicPlaying());
  EXPECT_LT(SoundManager::ins->musicSource->time(), 0.1f) << "from the start of the piece";
  EXPECT_EQ(DataManager::GET_BGM(), SettingManager::kOn);

  s.Click("sound");
  EXPECT_EQ(DataManager::GET_SOUNDFX(), SettingManager::kOff);
  EXPECT_TRUE(s.Shown("soundOff"));
  const int before = ClickSounds(s);
  s.Click("saveBtn");
  EXPECT_EQ(s.Shown("popupSetting"), nullptr);
  EXPECT_EQ(ClickSounds(s), before) << "no click with sounds off";
}

TEST(SettingsPanel, StoredValuesShowWhenOpenedAndAStrayValueReadsAsOff) {
  auto stored = engine::StoredSettings::OpenInMemory();
  {
    HomeScene s({.music = 1.0f, .sounds = 0.5f}, stored.get());
    EXPECT_FALSE(s.MusicPlaying()) << "music off stays off at the home screen's start";
    s.Click("settingBtn");
    EXPECT_TRUE(s.Shown("bmgOff") && !s.Shown("bmgOn"));
    EXPECT_TRUE(s.Shown("soundOff") && !s.Shown("soundOn"));
    s.Click("sound");
    EXPECT_EQ(DataManager::GET_SOUNDFX(), SettingManager::kOn) << "the first press turns it on";
    EXPECT_TRUE(s.Shown("soundOn"));
    s.Click("bmg");
    EXPECT_TRUE(s.MusicPlaying()) << "the home music, though it never played";
    EXPECT_EQ(s.Events("music", "\"clip\":\"home\"").size(), 1u);
    const int before = ClickSounds(s);
    s.Click("saveBtn");
    EXPECT_EQ(ClickSounds(s), before + 1);
  }
  EXPECT_EQ(stored->GetFloat(DataManager::BGM, -1.0f), SettingManager::kOn);
}

}  // namespace
