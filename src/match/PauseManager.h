#pragma once
// Pauses the battle: the pause button, Escape on the desktop, or the window losing its focus
// (the app sent to the background) stop game time and open the pause panel; the resume button
// lets time run again. From the panel the settings open over the still game, and leaving ends
// the run through the result panel. While paused, Escape is handed back to the window, whose
// prompt asks before quitting. Scene singleton.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

class PauseManager : public engine::Behaviour {
 public:
  static engine::Ref<PauseManager> ins;

  engine::Ref<engine::Button> pauseBtn;
  engine::Ref<engine::Button> resumeBtn;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::Button> pauseSettingBtn;
  engine::Ref<engine::Button> leaveBtn;
  engine::Ref<engine::SceneObject> settingPanel;
  engine::Ref<engine::SceneObject> resultPanel;

  void Pause();
  void Resume();
  void OpenSettings();
  // The run ends: time runs again under the result panel, the monsters held still as under the
  // revive offer, until the player collects.
  void Leave();
  bool isPaused() const { return paused_; }

  PauseManager() { SetRunsWhilePaused(true); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Show(bool paused);

  bool paused_ = false;
};
