#pragma once
// A pooled impact effect: goes back to its pool one second after it is shown.

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "player/ImpactEnumTags.h"

class ImpactManager : public engine::Behaviour {
 public:
  static constexpr float kShowSeconds = 1.0f;

  ImpactEnumTags impactEnumTags = ImpactEnumTags::WEAPON_01_Impact;

 protected:
  void OnEnable() override;

 private:
  engine::Routine SetActive();
};
