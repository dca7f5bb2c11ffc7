#pragma once
// The revive panel, shown three seconds after the human fighter dies: a rewarded advert brings
// the fighter back where the fight goes on; skipping ends the run in the result panel. While it
// is open no wave is won.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}
class PlayerController;

class ReviveManager : public engine::Behaviour {
 public:
  static constexpr int kRewardIdRevive = 10;

  engine::Ref<engine::Button> reviveBtn;
  engine::Ref<engine::Button> skip;
  engine::Ref<PlayerController> playerController;
  // Where a run that is given up ends; without one, skipping goes straight home.
  engine::Ref<engine::SceneObject> resultPanel;

  void Revive();
  // The advert glue's reward 10.
  void RewardRevive();
  void Skip();

 protected:
  void Awake() override;
  void OnEnable() override;
};
