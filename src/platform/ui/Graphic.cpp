/*
 * Ties a drawn widget to the rectangle it is laid out in and works out its faded colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"

namespace engine {

void Graphic::OnAttached() {
  gameObject().MarkUi();
  RectTransform::Require(gameObject());
}

RectTransform& Graphic::rectTransform() const {
  return RectTransform::Require(gameObject());
}

glm::vec4 Graphic::drawColor() const {
  // Only alpha fades: 0.8 under an effective 0.5 gives 0.4.
  return glm::vec4(glm::vec3(color), color.w * CanvasGroup::EffectiveAlpha(gameObject()));
}

}  // namespace engine
