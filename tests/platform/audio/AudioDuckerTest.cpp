// The music dips while a watched object shows and comes back after it hides, in ramps.
#include "platform/audio/AudioDucker.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {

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
  for (engine::SceneObject* cue : {&countdown, &win}) {
    SCOPED_TRACE(cue->name());
    cue->SetActive(true);
    world.Step(k60Hz);
    EXPECT_GT(music.duck, 0.9f) << "a ramp, not a jump";
    EXPECT_LT(music.duck, 1.0f);
    for (int i = 0; i < 12; ++i) world.Step(k60Hz);
    EXPECT_FLOAT_EQ(music.duck, 0.4f);
    cue->SetActive(false);
    world.Step(k60Hz);
    EXPECT_LT(music.duck, 0.5f);
    for (int i = 0; i < 12; ++i) world.Step(k60Hz);
    EXPECT_FLOAT_EQ(music.duck, 1.0f);
  }
}

}  // namespace
