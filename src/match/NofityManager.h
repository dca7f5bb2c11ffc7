#pragma once
// A short notice in a popup, hidden again 3 seconds later ("Ad Not Available").

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Text;
}

class NofityManager : public engine::Behaviour {
 public:
  // How long a notice stays up, in seconds.
  static constexpr float kShowSeconds = 3.0f;

  static engine::Ref<NofityManager> ins;

  engine::Ref<engine::SceneObject> nofityPopup;
  engine::Ref<engine::Text> textNofity;

  // Each call starts its own 3-second routine; nothing cancels an earlier one.
  void Display(const std::string& text);

 protected:
  void Awake() override;

 private:
  engine::Routine DeActive();
};
