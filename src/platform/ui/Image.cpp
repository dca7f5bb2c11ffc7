#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
  fillAmount_ = amount == amount ? std::clamp(amount, 0.0f, 1.0f) : fillAmount_;
}

}  // namespace engine
