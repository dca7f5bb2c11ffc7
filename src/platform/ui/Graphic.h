#pragma once
// A widget that is drawn: a colour over its screen rectangle, and whether pointers hit it.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};  // RGBA, 0..1
  // Off for decoration that must not catch presses meant for what lies below it.
  bool raycastTarget = true;

  // Added with the graphic (and again should someone destroy it on its own).
  RectTransform& rectTransform() const;
  // The colour with its alpha multiplied by every CanvasGroup above: what the renderer draws.
  glm::vec4 drawColor() const;
  // Whether a screen point hits this widget laid out at screenRect (the whole rectangle here;
  // a round widget may narrow it).
  virtual bool Raycast(glm::vec2 screenPoint, const Rect& screenRect) const {
    return screenRect.Contains(screenPoint);
  }

 protected:
  void OnAttached() override;
};

}  // namespace engine
