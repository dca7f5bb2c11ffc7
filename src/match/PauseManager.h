#pragma once
// Pauses the battle: the pause button, Escape on the desktop, or the window losing its focus
// (the app sent to the background) stop game time and open the pause panel; the resume button
// lets time run again. While paused, Escape is handed back to the window, whose prompt asks
// before quitting. Scene singleton.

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

  void Pause();
  void Resume();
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
