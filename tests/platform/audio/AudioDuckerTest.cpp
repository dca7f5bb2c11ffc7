// The music dips while a watched object shows or the game is paused and comes back after, in
// ramps; a ducker that goes leaves nothing dipped.
#include "platform/audio/AudioDucker.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

// Each test wires a ducker to a music source, steps the engine at 60 Hz and reads music.duck, the
// gain the ducker moves. The first step after a change shows that the ramp has only begun; a run
// of steps longer than rampSeconds shows that it has arrived.
constexpr float k60Hz = 1.0f / 60.0f;

TEST(AudioDucker, DipsTheTargetWhileACueShowsAndRampsBack) {
  engine::Engine world{1};
  auto& music = world.CreateObject("musicSource").AddComponent<engine::AudioSource>();
  engine::SceneObject& countdown = world.CreateObject("readyPopup");
  engine::SceneObject& win = world.CreateObject("winPopup");
  countdown.SetActive(false);
  win.SetActive(false);
  auto& ducker = world.CreateObject("MusicDucker").AddComponent<engine::AudioDucker>();
  ducker.target = &music;
  ducker.watched = {&countdown, &win};
  ducker.duckedGain = 0.4f;
  ducker.rampSeconds = 0.2f;

  world.Step(k60Hz);
  EXPECT_FLOAT_EQ(music.duck, 1.0f) << "nothing shows";
  // Each cue shows alone, so either must be enough to dip the music; the second starts from the
  // full gain the first left.
  for (engine::SceneObject* cue : {&countdown, &win}) {
    SCOPED_TRACE(cue->name());
    cue->SetActive(true);
    world.Step(k60Hz);
    EXPECT_GT(music.duck, 0.9f) << "a ramp, not a jump";
    EXPECT_LT(music.duck, 1.0f);
    // With the step above this makes 13 steps, about 0.217 s, just past the 0.2 s ramp.
    for (int i = 0; i < 12; ++i) world.Step(k60Hz);
    EXPECT_FLOAT_EQ(music.duck, 0.4f);
    cue->SetActive(false);
    world.Step(k60Hz);
    EXPECT_LT(music.duck, 0.5f);
    for (int i = 0; i < 12; ++i) world.Step(k60Hz);
    EXPECT_FLOAT_EQ(music.duck, 1.0f);
  }
}

TEST(AudioDucker, PauseDipsTheTargetToItsPausedGainAndResumeBringsItBack) {
  engine::Engine world{1};
  auto& music = world.CreateObject("musicSource").AddComponent<engine::AudioSource>();
  auto& ducker = world.CreateObject("MusicDucker").AddComponent<engine::AudioDucker>();
  ducker.target = &music;
  ducker.duckedGain = 0.5f;
  ducker.rampSeconds = 0.2f;
  ducker.pausedGain = 0.0f;
  world.Step(k60Hz);
  world.SetPaused(true);
  world.Step(k60Hz);
  EXPECT_GT(music.duck, 0.9f) << "a ramp, not a jump";
  // The ramp has to run on during the pause: 30 steps are 0.5 s.
  for (int i = 0; i < 30; ++i) world.Step(k60Hz);
  EXPECT_FLOAT_EQ(music.duck, 0.0f);
  world.SetPaused(false);
  for (int i = 0; i < 30; ++i) world.Step(k60Hz);
  EXPECT_FLOAT_EQ(music.duck, 1.0f);

  // Gone while paused (its scene unloaded): the music it dipped is back at full gain.
  world.SetPaused(true);
  for (int i = 0; i < 30; ++i) world.Step(k60Hz);
  world.Destroy(ducker.gameObject());
  world.SetPaused(false);
  world.Step(k60Hz);
  // One step could only begin a 0.2 s ramp up from 0, so full gain here comes from the ducker's
  // removal.
  EXPECT_FLOAT_EQ(music.duck, 1.0f);
}

}  // namespace
