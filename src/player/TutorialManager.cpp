/*
 * Switches tutorial hints on and off by step number. Callers get the instance through OfScene and
 * must handle nullptr. A step without a hint is logged, while the rest of the call still takes
 * effect.
 */
#include "player/TutorialManager.h"

#include <string>

#include "match/SoundManager.h"
#include "match/UIManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

TutorialManager* TutorialManager::OfScene() {
  if (!UIManager::ins) return nullptr;
  // The cast also gives nullptr when the scene holds another kind of tutorial.
  return dynamic_cast<TutorialManager*>(UIManager::ins->tutorialManager.get());
}

void TutorialManager::ActiveStep(int stepValue) {
  gameObject().SetActive(true);
  if (engine::SceneObject* hint = Hint(stepValue)) hint->SetActive(true);
}

void TutorialManager::DeactiveStep(int stepValue) {
  if (SoundManager::ins) SoundManager::ins->OnSoundPlay(kDismissSound);
  gameObject().SetActive(false);
  if (engine::SceneObject* hint = Hint(stepValue)) hint->SetActive(false);
}

bool TutorialManager::Showing(int stepValue) const {
  // Checks the slot itself rather than through Hint, so asking about a missing step logs nothing.
  const bool known = stepValue >= 0 && stepValue < static_cast<int>(step.size()) && step[stepValue];
  // A hint that is switched on under a hidden parent does not count as showing.
  return known && step[stepValue]->activeInHierarchy();
}

engine::SceneObject* TutorialManager::Hint(int stepValue) const {
  if (stepValue >= 0 && stepValue < static_cast<int>(step.size()) && step[stepValue])
    return step[stepValue].get();
  engine::Log::Line("tutorial: no hint for step " + std::to_string(stepValue));
  return nullptr;
}
