#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
  fillAmount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : fillAmount_;
}

NineSlice Image::SlicesOnScreen() const {
  const RectTransform& rect = rectTransform();
  // A scale that is not a positive number would turn the corners inside out.
  const bool usable = std::isfinite(borderScale) && borderScale > 0.0f;
  const float scale = usable ? borderScale * rect.scaleFactor() : 0.0f;
  const glm::vec4 border = sprite.border();
  const glm::vec2 pixels(static_cast<float>(std::max(sprite.width(), 1)),
                         static_cast<float>(std::max(sprite.height(), 1)));
  return NineSlice::Layout(rect.screenRect(), border * scale, pixels, border, fillAmount_);
}

}  // namespace engine
