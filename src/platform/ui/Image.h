#pragma once
// A drawn picture: a sprite tinted by the colour (or a plain rectangle without a sprite),
// optionally filled only part of the way, left to right. A sprite with a border is drawn in nine
// slices, so its corners keep their size however large the rectangle grows.

#include "platform/ui/Graphic.h"
#include "platform/ui/NineSlice.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  Sprite sprite;
  // Canvas units per pixel of the sprite's border: a 12-pixel corner at 2 is 24 units across,
  // whatever the size of the rectangle or the window. [Limit: > 0; others draw no corners]
  float borderScale = 1.0f;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1

  // The nine parts on screen, in pixels, filled as far as fillAmount. A sprite without a border
  // gives corners of no size: one stretched middle.
  NineSlice SlicesOnScreen() const;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
