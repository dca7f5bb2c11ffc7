#include "match/PauseManager.h"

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
  if (paused_) return;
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

void PauseManager::Show(bool paused) {
  paused_ = paused;
  engine::Engine::Current()->SetPaused(paused);
  if (pausePanel) pausePanel->SetActive(paused);
  if (pauseBtn) pauseBtn->gameObject().SetActive(!paused);
  if (engine::Input* input = CurrentInput()) input->SetGameTakesEscape(!paused);
}
