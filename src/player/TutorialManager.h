#pragma once
// The first-play tutorial's hints: shows and hides the hint of each step. The joystick and the
// drag area decide when; the stored "FRISTPLAY" value keeps the progress.

#include <vector>

#include "match/ITutorialSteps.h"
#include "platform/core/Ref.h"

namespace engine {
class SceneObject;
}

class TutorialManager : public ITutorialSteps {
 public:
  static constexpr int kDismissSound = 7;  // sound index

  // The hint of each step: 0 the joystick's, 1 the drag area's.
  std::vector<engine::Ref<engine::SceneObject>> step;

  // The scene's tutorial, as the match flow holds it (UIManager::tutorialManager), or nullptr.
  static TutorialManager* OfScene();

  // Shows this object, then step[stepValue].
  void ActiveStep(int stepValue) override;
  // Plays the dismiss sound, hides this object, then step[stepValue].
  void DeactiveStep(int stepValue);
  // Whether step[stepValue] is on screen.
  bool Showing(int stepValue) const;

 private:
  // step[stepValue], or nullptr (logged) when the scene has no such hint.
  engine::SceneObject* Hint(int stepValue) const;
};
