#pragma once
// A drawn picture: a sprite tinted by the colour (or a plain rectangle without a sprite),
// optionally filled only part of the way, left to right.

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  Sprite sprite;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
