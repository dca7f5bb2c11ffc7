#pragma once
// One on/off line of the settings panel: its button and the two marks it shows. A plain record
// filled where the panel is built.

#include "platform/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

struct LineSetting {
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::SceneObject> on;   // shown while the switch is on
  engine::Ref<engine::SceneObject> off;  // shown while the switch is off

  // Shows the mark of the state.
  void Show(bool isOn) const;
};
