#pragma once
// Pins a widget over a point of the world: each frame, after everything has moved, its rectangle
// is centred where the main camera sees the target object, and its graphics are hidden while
// the target is behind the camera or there is no camera. The widget's canvas covers the screen,
// so it needs its own (or one shared by all pins).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class Graphic;
class RectTransform;

class WorldPin : public Behaviour {
 public:
  Ref<SceneObject> target;  // the point followed; this widget's parent when unset

 protected:
  void LateUpdate() override;

 private:
  void Show(bool shown);

  // This object's graphics, found again whenever its components change in number or one of
  // them is gone: the pins of a whole team are shown or hidden every frame.
  std::vector<Ref<Graphic>> graphics_;
  size_t componentsSeen_ = 0;
  Ref<RectTransform> rect_;  // this object's, made on the first frame it is placed
};

}  // namespace engine
