// Pausing the battle: the pause button, Escape and a lost focus stop game time (monsters, the
// countdown) and silence the music under the pause panel until the resume button is tapped; a
// battle left while paused leaves nothing frozen behind.
#include "content/battle/PausePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "LoadedBattle.h"
#include "content/AutoPilot.h"
#include "match/LevelManager.h"
#include "match/PauseManager.h"
#include "match/SavedRun.h"
#include "match/SoundManager.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/ui/Text.h"

namespace {

// Drives the pause by taps, a key, a lost focus and direct calls, and compares the battle before,
// during and after it. Most tests that need a wave share a lead-in: load, run 1.5 seconds, call
// Init, then run past the countdown. RunFrames goes on stepping frames while the world is paused,
// which is what shows that game time, monsters and music really hold still.
class PausePanelTest : public battletest::LoadedBattle {
 protected:
  std::vector<glm::vec3> MonsterPositions() const {
    std::vector<glm::vec3> at;
    // Positions come in child order, so two results can be compared whole: a monster that moved,
    // appeared or went makes them differ.
    for (const auto& m : TargetManager::ins->monster->children())
      if (m->activeSelf()) at.push_back(m->transform().position());
    return at;
  }
  // The loudest sample of the frame's mix: what the player hears.
  float Heard() {
    // The cast is unchecked and relies on the headless services of the base fixture having
    // installed a NullAudioDevice.
    auto& device =
        static_cast<engine::NullAudioDevice&>(world.GetSystem<engine::AudioMixer>()->device());
    float peak = 0.0f;
    // Takes the absolute value, so a sample of -0.4 counts as 0.4. Only the last block is read, so
    // frames must be stepped before a new reading means anything.
    for (float s : device.lastBlock()) peak = std::max(peak, std::fabs(s));
    return peak;
  }
};

TEST_F(PausePanelTest, PauseButtonFreezesMonstersAndTimeUntilResume) {
  Load();
  RunFrames(1.5f);
  LevelManager::ins->Init();
  RunFrames(4.5f);  // the countdown, then the wave
  const std::vector<glm::vec3> before = MonsterPositions();
  ASSERT_FALSE(before.empty());
  Tap("pauseBtn");
  ASSERT_TRUE(Shown(content::kPausePanelName));
  EXPECT_FALSE(Shown("pauseBtn"));
  // Read after the tap, because Tap itself steps two frames and time may still run during them.
  const double time = world.time();
  const std::vector<glm::vec3> paused = MonsterPositions();
  RunFrames(3.0f);
  // Exact equality is meant: even a tiny drift during the pause is a failure.
  EXPECT_EQ(MonsterPositions(), paused) << "a monster moved while paused";
  EXPECT_DOUBLE_EQ(world.time(), time);

  Tap("resumeBtn");
  EXPECT_FALSE(Shown(content::kPausePanelName));
  EXPECT_TRUE(Shown("pauseBtn"));
  RunFrames(1.0f);
  EXPECT_NE(MonsterPositions(), paused) << "the monsters stayed frozen after the resume";
  // A second of frames should add about one second; 0.9 leaves room for rounding and for the frame
  // in which the pause ends.
  EXPECT_GT(world.time(), time + 0.9);
}

TEST_F(PausePanelTest, MusicFallsSilentWhilePausedAndComesBackOnResume) {
  Load();
  RunFrames(1.5f);
  LevelManager::ins->Init();
  RunFrames(5.0f);  // the countdown, then the wave with its music
  const engine::AudioSource& music = *SoundManager::ins->musicSource;
  ASSERT_TRUE(music.isPlaying());
  // Shows that the music can be heard at all; without this the silence checked below would prove
  // nothing.
  ASSERT_GT(Heard(), 0.01f);
  Tap("pauseBtn");
  RunFrames(1.0f);
  EXPECT_LT(Heard(), 1e-4f) << "the paused battle is still heard";
  Tap("resumeBtn");
  RunFrames(1.0f);
  // The duck factor must be back at full, not just high enough for the music to be audible.
  EXPECT_FLOAT_EQ(music.duck, 1.0f);
  EXPECT_GT(Heard(), 0.01f);
}

TEST_F(PausePanelTest, CountdownHoldsItsDigitWhilePaused) {
  Load();
  RunFrames(1.5f);
  LevelManager::ins->Init();
  // One frame lets the countdown show its first digit before the pause.
  Step();
  PauseManager::ins->Pause();
  // Longer than the whole countdown, which would otherwise have run out and brought the wave.
  RunFrames(6.0f);
  EXPECT_EQ(UIManager::ins->readyText->text(), "3");
  EXPECT_EQ(UIManager::ins->MonsterCount(), 0);
  PauseManager::ins->Resume();
  RunFrames(4.2f);
  EXPECT_GT(UIManager::ins->MonsterCount(), 0);
}

// A named way to pause. The lambdas capture nothing, so they convert to a plain function pointer
// and get the input as an argument.
struct Trigger {
  const char* what;
  void (*fire)(engine::Input&);
};

TEST_F(PausePanelTest, EscapeAndALostFocusPauseAndWaitForATap) {
  const Trigger triggers[] = {
      {"Escape", [](engine::Input& in) { in.PressKey(engine::KeyCode::Escape); }},
      {"focus lost", [](engine::Input& in) { in.LoseFocus(); }},
  };
  Load();
  for (const Trigger& t : triggers) {
    SCOPED_TRACE(t.what);
    // Checked at the top of each turn, so the second turn also shows that resuming hands Escape
    // back to the game.
    EXPECT_TRUE(input->gameTakesEscape()) << "Escape would open the quit prompt mid-fight";
    t.fire(*input);
    Step();
    input->ReleaseKey(engine::KeyCode::Escape);
    // No tap comes in these two seconds, so a pause that ended by itself would be caught.
    RunFrames(2.0f);
    EXPECT_TRUE(Shown(content::kPausePanelName));
    EXPECT_TRUE(world.paused());
    EXPECT_FALSE(input->gameTakesEscape()) << "the window's quit prompt must be reachable";
    Tap("resumeBtn");
    EXPECT_FALSE(world.paused());
  }
}

TEST_F(PausePanelTest, BuiltInPlayerTapsResumeWhenTheWindowLosesItsFocus) {
  Load();
  content::AutoPilot::Install(world);
  // The second turn catches a built-in player that answers only the first pause.
  for (int time = 0; time < 2; ++time) {
    input->LoseFocus();
    Step();
    ASSERT_TRUE(world.paused());
    // Game time stands still here, so a wait measured by world.time() would never end.
    RunFrames(1.5f);
    EXPECT_FALSE(world.paused()) << "a soak left paused stalls";
    EXPECT_TRUE(Shown("pauseBtn"));
  }
}

TEST_F(PausePanelTest, SettingsOpenOverTheStillGameAndCloseBackToThePausePanel) {
  Load();
  RunFrames(1.5f);  // the shop is open under the pause: the settings must lie over it
  ASSERT_TRUE(Shown("shopManager"));
  Tap("pauseBtn");
  Tap("pauseSettingBtn");
  EXPECT_TRUE(Shown("settingPanel"));
  EXPECT_FALSE(Shown(content::kPausePanelName)) << "its veil would take the settings' presses";
  EXPECT_TRUE(world.paused());
  Tap("handednessBtn");
  // The stored value shows that the press reached the settings and not the shop or the pause panel
  // beneath.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HANDEDNESS"), 1);
  Tap("saveBtn");
  EXPECT_FALSE(Shown("settingPanel"));
  EXPECT_TRUE(Shown(content::kPausePanelName));
  // Closing the settings must not resume the battle; that is left to the resume button.
  EXPECT_TRUE(world.paused());
}

TEST_F(PausePanelTest, LeavingEndsTheRunThroughTheResultPanelWithMonstersHeld) {
  // Collecting the result leads to scene 0, and the fixture itself registers only the battle.
  world.RegisterScene(0, [](engine::Scene& s) { s.Create("home"); });
  Load();
  RunFrames(1.5f);
  // Without a save at this point, the later check that it is gone would pass for no reason.
  ASSERT_TRUE(SavedRun::Load()) << "the first shop saved the run";
  LevelManager::ins->Init();
  RunFrames(4.5f);
  Tap("pauseBtn");
  Tap("leaveBtn");
  EXPECT_FALSE(world.paused());
  EXPECT_TRUE(Shown("resultPanel"));
  // The world is running again by now, so this flag, not the pause, is what holds the monsters.
  EXPECT_TRUE(UIManager::ins->isRevive) << "monsters would strike the fighter under the results";
  EXPECT_FALSE(SavedRun::Load()) << "a run left is still offered to continue";
  Tap("collectFreeBtn");
  Step();
  EXPECT_EQ(world.activeSceneIndex(), 0);
}

TEST_F(PausePanelTest, LeavingTheBattleWhilePausedUnfreezesTheNextScene) {
  world.RegisterScene(0, [](engine::Scene& s) { s.Create("elsewhere"); });
  Load();
  PauseManager::ins->Pause();
  Step();
  world.LoadScene(0);
  Step();
  // The paused state belongs to the world, which outlives the scene, so leaving the battle has to
  // clear it.
  EXPECT_FALSE(world.paused());
  EXPECT_FALSE(input->gameTakesEscape()) << "Escape would find no pause to open";
}

}  // namespace
