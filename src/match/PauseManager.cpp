#include "match/PauseManager.h"

#include "match/RunKeeper.h"
#include "match/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

engine::Ref<PauseManager> PauseManager::ins;

namespace {

engine::Input* CurrentInput() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->GetSystem<engine::Input>() : nullptr;
}

}  // namespace

void PauseManager::Awake() {
  ins = this;
  if (pauseBtn) pauseBtn->onClick.AddListener([this] { Pause(); });
  if (resumeBtn) resumeBtn->onClick.AddListener([this] { Resume(); });
  if (pauseSettingBtn) pauseSettingBtn->onClick.AddListener([this] { OpenSettings(); });
  if (leaveBtn) leaveBtn->onClick.AddListener([this] { Leave(); });
}

void PauseManager::OnEnable() {
  Show(false);
}

void PauseManager::OnDisable() {
  // A battle that ends paused (a scene load) must not leave the next scene frozen.
  if (paused_) engine::Engine::Current()->SetPaused(false);
  paused_ = false;
  if (engine::Input* input = CurrentInput()) input->SetGameTakesEscape(false);
}

void PauseManager::Update() {
  if (paused_) {
    // The settings closed: back to the pause panel, still paused.
    if (pausePanel && !pausePanel->activeSelf() && !(settingPanel && settingPanel->activeSelf()))
      pausePanel->SetActive(true);
    return;
  }
  const engine::Input* input = CurrentInput();
  if (!input) return;
  if (input->GetKeyDown(engine::KeyCode::Escape) || input->focusLost()) Pause();
}

void PauseManager::Pause() {
  if (paused_) return;
  Show(true);
}

void PauseManager::Resume() {
  if (!paused_) return;
  Show(false);
}

void PauseManager::OpenSettings() {
  if (!paused_ || !settingPanel) return;
  // The panel stands in for the pause panel, which would take its presses.
  if (pausePanel) pausePanel->SetActive(false);
  // Over the shop or whatever else is open under the pause.
  settingPanel->SetAsLastSibling();
  settingPanel->SetActive(true);
}

void PauseManager::Leave() {
  if (!paused_) return;
  RunKeeper::RunEnded();
  Show(false);
  if (!resultPanel) return;
  if (UIManager::ins) UIManager::ins->isRevive = true;
  resultPanel->SetActive(true);
}

void PauseManager::Show(bool paused) {
  paused_ = paused;
  engine::Engine::Current()->SetPaused(paused);
  if (pausePanel) pausePanel->SetActive(paused);
  if (pauseBtn) pauseBtn->gameObject().SetActive(!paused);
  if (engine::Input* input = CurrentInput()) input->SetGameTakesEscape(!paused);
}
