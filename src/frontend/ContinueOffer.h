#pragma once
// The home screen's offer to continue a run that was saved at its last shop: a button beside
// the main button reading "Continue wave N", shown only while a sound saved run is stored.
// Pressed, it opens the battle on that run's map, at that wave's shop.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ContinueOffer : public engine::Behaviour {
 public:
  static constexpr int kBattleScene = 1;

  engine::Ref<engine::Button> continueBtn;
  engine::Ref<engine::Text> continueText;

  void Continue();

 protected:
  void Awake() override;
  void Start() override;
};
