#pragma once
// Pins a widget over a point of the world: each frame, after everything has moved, its rectangle
// is centred where the main camera sees the target object, and its graphics are hidden while
// the target is behind the camera or there is no camera. The widget's canvas covers the screen,
// so it needs its own (or one shared by all pins).

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class WorldPin : public Behaviour {
 public:
  Ref<SceneObject> target;  // the point followed; this widget's parent when unset

 protected:
  void LateUpdate() override;

 private:
  void Show(bool shown);
};

}  // namespace engine
