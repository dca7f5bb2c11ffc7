#pragma once
// The advert countdown: "3", "2", "1" a second apart whenever it is shown, then it hides itself
// and shows an interstitial, so that no advert comes as a surprise. Hidden early, it shows none.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
}

class DisplayAdsManager : public engine::Behaviour {
 public:
  static constexpr float kStepSeconds = 1.0f;  // each digit stays this long

  engine::Ref<engine::Text> countNumber;

  engine::Routine ActiveCooldown();

 protected:
  void OnEnable() override;
};
