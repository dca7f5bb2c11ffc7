#pragma once
// Pins a widget over a point of the world: each frame, after everything has moved, its rectangle
// is centred where the main camera sees the target object, and its graphics are hidden while
// the target is behind the camera or there is no camera. The widget's canvas covers the screen,
// so it needs its own (or one shared by all pins).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

class WorldPin : public Behaviour {
 public:
  Ref<SceneObject> target;  // the point followed; this widget's parent when unset

 protected:
  void LateUpdate() override;

 private:
  void Show(bool shown);
  // The canvas above this object, looked for again only once the chain of parents it was
  // found through has changed or the canvas is gone (and every frame while there is none).
  const Canvas* FindCanvas();
  bool ChainHolds() const;

  // This object's graphics, found again whenever its components change in number or one of
  // them is gone: the pins of a whole team are shown or hidden every frame.
  std::vector<Ref<Graphic>> graphics_;
  size_t componentsSeen_ = 0;
  Ref<RectTransform> rect_;  // this object's, made on the first frame it is placed
  Ref<Canvas> canvas_;
  // This object and its parents up to the canvas's object, as canvas_ was found through them.
  std::vector<Ref<SceneObject>> chain_;
};

}  // namespace engine
