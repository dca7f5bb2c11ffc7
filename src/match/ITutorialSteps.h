#pragma once
// The first-play tutorial as the match flow sees it: it shows a step's hint and later starts
// the wave flow itself (UIManager::StartFlowGame).

#include "platform/core/Behaviour.h"

class ITutorialSteps : public engine::Behaviour {
 public:
  virtual void ActiveStep(int stepValue) = 0;
};
