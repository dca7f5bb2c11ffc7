// The sound service: the clip table, the two switches on the sound and music paths, one sound at
// a time, music that loops and plays on across a scene load, and SoundAwake.
#include "match/SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "content/audio/SoundService.h"
#include "content/audio/SoundTable.h"
#include "match/DataManager.h"
#include "match/MatchTestScene.h"
#include "match/SoundAwake.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/storage/StoredSettings.h"

namespace {

using engine::AudioSource;

TEST(SoundTable, EveryIndexHasItsOwnAudibleClipAndTheTunesLoopWithoutAClick) {
  const auto& clips = content::SoundClips();
  ASSERT_EQ(clips.size(), static_cast<size_t>(content::kSoundCount));
  std::set<std::string> names;
  for (int index = 0; index < content::kSoundCount; ++index) {
    ASSERT_TRUE(clips[index]) << index;
    const auto& samples = clips[index]->samples();
    // Compares by magnitude, so a negative peak counts too: with samples -0.8 and 0.5 the loudest
    // is 0.8.
    const float loudest =
        std::abs(*std::max_element(samples.begin(), samples.end(),
                                   [](float a, float b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(loudest, 0.1f) << "index " << index << " is silent";
    names.insert(clips[index]->name());
  }
  EXPECT_EQ(names.size(), clips.size()) << "the trace tells clips apart by name";

  for (int music : {content::kMusicHome, content::kMusicFight}) {
    const auto& samples = clips[music]->samples();
    EXPECT_GT(clips[music]->length(), 4.0f) << "a tune, not a cue";
    // Both ends close to zero mean the jump from the last sample back to the first is too small to
    // click.
    EXPECT_NEAR(samples.front(), 0.0f, 0.01f) << music;
    EXPECT_NEAR(samples.back(), 0.0f, 0.01f) << "the end meets the start: " << music;
  }
}

// Each test starts with scene 0 loaded and its sound manager registered in SoundManager::ins. The
// tests change the stored switches through DataManager, so the settings are installed before the
// scene loads.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = engine::StoredSettings::Open(temp.path());
    engine::PlayerPrefs::Install(settings.get());
    // The tests on playback time and on cues ending need a mixer that advances the sources as the
    // world steps.
    scene.world.AddSystem(std::make_unique<engine::AudioMixer>());
    scene.world.RegisterScene(0, [](engine::Scene& s) { content::AddSoundManager(s); });
    // Scene 1 brings a sound manager of its own, to provoke the duplicate, and an Arena object
    // that proves the load really took place.
    scene.world.RegisterScene(1, [](engine::Scene& s) {
      content::AddSoundManager(s);
      s.Create("Arena");
    });
    scene.world.LoadSceneNow(0);
    ASSERT_TRUE(SoundManager::ins);
    sound = SoundManager::ins.get();
  }
  void TearDown() override { engine::PlayerPrefs::Install(nullptr); }

  AudioSource& sounds() const { return *sound->soundSource; }
  AudioSource& music() const { return *sound->musicSource; }
  const engine::AudioClip* Clip(int index) const { return content::SoundClips()[index].get(); }

  // Members are destroyed in reverse order: the world first, then the settings it may still use,
  // then the folder that holds them.
  storage_test::TempFolder temp;
  std::unique_ptr<engine::StoredSettings> settings;
  matchtest::MatchTestScene scene;
  SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, SoundPlaysItsIndexFromTheStartAndIsTraced) {
  sound->OnSoundPlay(content::kSoundClick);
  // Two frames move the playing position off zero, so a time of 0 after the second call can only
  // mean a restart.
  scene.Step(2);
  sound->OnSoundPlay(content::kSoundClick);
  EXPECT_EQ(sounds().clip.get(), Clip(content::kSoundClick));
  EXPECT_TRUE(sounds().isPlaying());
  EXPECT_FLOAT_EQ(sounds().time(), 0.0f) << "a repeat starts over";
  EXPECT_EQ(scene.Events("sound", R"("src":"soundSource","clip":"click")").size(), 2u);
  EXPECT_TRUE(scene.Events("music").empty());
}

TEST_F(SoundManagerTest, SoundsSwitchedOffPlayNothingAndKeepTheClip) {
  sound->OnSoundPlay(content::kSoundWin);
  // Stopped by hand, so that the check below shows whether the second call started anything.
  sounds().Stop();
  // The stored switch is inverted: 1 turns sounds off and 0 turns them on. SET_BGM works the same
  // way for music.
  DataManager::SET_SOUNDFX(1.0f);
  sound->OnSoundPlay(content::kSoundCountdown);
  EXPECT_FALSE(sounds().isPlaying());
  EXPECT_EQ(sounds().clip.get(), Clip(content::kSoundWin));
  EXPECT_EQ(scene.Events("sound").size(), 1u);
}

TEST_F(SoundManagerTest, TwoSoundsInOneFrameOnlyTheSecondIsHeard) {
  sound->OnSoundPlay(content::kSoundClick);
  sound->OnSoundPlay(content::kSoundAttention);
  scene.Step();
  EXPECT_EQ(sounds().clip.get(), Clip(content::kSoundAttention));
  // One frame has passed since both calls, so the position is about 0.017 seconds.
  EXPECT_NEAR(sounds().time(), matchtest::kFrame, 1e-3f) << "one voice, the second from its start";
  // Once the attention cue is over nothing is left playing: the click was cut, not layered.
  scene.Run(Clip(content::kSoundAttention)->length() + 0.05);
  EXPECT_FALSE(sounds().isPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchedOffStillTakesTheClipSoSwitchingOnPlaysIt) {
  DataManager::SET_BGM(1.0f);
  sound->OnMusicPlay(content::kMusicFight);
  // The clip is taken even though nothing plays. Without that, switching music on later would
  // start the earlier tune or none.
  EXPECT_EQ(music().clip.get(), Clip(content::kMusicFight));
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(scene.Events("music").empty());

  // What the settings panel does when music is switched on.
  DataManager::SET_BGM(0.0f);
  music().Play();
  EXPECT_EQ(scene.Events("music", R"("src":"musicSource","clip":"fight")").size(), 1u);
}

TEST_F(SoundManagerTest, MusicLoopsUntilStoppedAndTheBareStartIgnoresTheSwitch) {
  sound->OnMusicPlay(content::kMusicHome);
  // Runs one second past the end of the tune; a source that did not loop would have stopped by
  // then.
  scene.Run(Clip(content::kMusicHome)->length() + 1.0);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip.get(), Clip(content::kMusicHome));

  sound->OnMusicStop();
  EXPECT_FALSE(music().isPlaying());
  DataManager::SET_BGM(1.0f);
  // With no index it starts the clip already on the source, and it does so although music was
  // switched off just above. Callers that must respect the switch have to pass an index.
  sound->OnMusicPlay();
  EXPECT_TRUE(music().isPlaying());
  // One start for each call. Looping back to the beginning adds no event of its own.
  EXPECT_EQ(scene.Events("music", R"("clip":"home")").size(), 2u);
}

TEST_F(SoundManagerTest, IndexOutsideTheTableIsLoggedAndChangesNothing) {
  sound->OnSoundPlay(content::kSoundClick);
  sound->OnMusicPlay(content::kMusicHome);
  // Just below the table, just past its end, and far outside it. Each goes to both paths, so the
  // message for index 8 is expected twice.
  for (int bad : {-1, content::kSoundCount, 1000}) {
    sound->OnSoundPlay(bad);
    sound->OnMusicPlay(bad);
  }
  EXPECT_EQ(sounds().clip.get(), Clip(content::kSoundClick));
  EXPECT_EQ(music().clip.get(), Clip(content::kMusicHome));
  // The 2 are the valid starts made before the loop.
  EXPECT_EQ(scene.Events("sound").size() + scene.Events("music").size(), 2u);
  EXPECT_EQ(scene.CountLog("SoundManager: no sound index 8 in a table of 8"), 2);
}

TEST_F(SoundManagerTest, ALaterSceneCopyRemovesItselfAndTheMusicPlaysOnUnbroken) {
  sound->OnMusicPlay(content::kMusicHome);
  scene.Run(1.0);
  const float before = music().time();
  // Unlike LoadSceneNow, this load is left to the coming frames; the three steps give it time to
  // happen and the extra manager time to go.
  scene.world.LoadScene(1);
  scene.Step(3);

  EXPECT_EQ(SoundManager::ins.get(), sound);
  int managers = 0;
  // Counted by name among the roots, since ins alone would not reveal a second copy still standing
  // in the scene.
  for (engine::SceneObject* root : scene.world.Roots()) managers += root->name() == "SoundManager";
  EXPECT_EQ(managers, 1);
  EXPECT_NE(scene.world.Find("Arena"), nullptr);
  EXPECT_TRUE(music().isPlaying());
  // Three frames add 0.05 seconds. A restart would have put the position back near zero.
  EXPECT_NEAR(music().time(), before + 3 * matchtest::kFrame, 1e-3f) << "no restart, no gap";
  EXPECT_EQ(scene.Events("music").size(), 1u);
}

// Reuses the sound fixture because SoundAwake follows the same stored sound switch.
class SoundAwakeTest : public SoundManagerTest {
 protected:
  // An effect as the pools hold it: created switched off.
  AudioSource& Effect() {
    engine::SceneObject& object = scene.world.CreateObject("impact");
    // Switched off before the components are added, so adding SoundAwake cannot start the sound
    // and the first SetActive(true) is the first start.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.clip = content::SoundClips()[content::kSoundClick];
    object.AddComponent<SoundAwake>();
    return source;
  }
};

TEST_F(SoundAwakeTest, EverySwitchOnStartsTheSoundWhileSoundsAreOn) {
  AudioSource& source = Effect();
  EXPECT_FALSE(source.isPlaying());
  source.gameObject().SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  // Off and on again within one frame still counts as a new switch-on, which makes two traced
  // starts.
  source.gameObject().SetActive(false);
  source.gameObject().SetActive(true);
  EXPECT_EQ(scene.Events("sound", R"("src":"impact")").size(), 2u);

  DataManager::SET_SOUNDFX(1.0f);
  // Switching off ends the sound from before, so a silent source after the next switch-on shows
  // that the setting held it back. The trace count stays at 2.
  source.gameObject().SetActive(false);
  source.gameObject().SetActive(true);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(scene.Events("sound", R"("src":"impact")").size(), 2u);
}

}  // namespace
