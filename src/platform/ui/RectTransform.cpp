/*
 * Turns anchors, pivot, position and size into a pixel rectangle. screenRect asks the parent for
 * its own screenRect, so the calls climb until a Canvas or the whole screen ends them, and
 * LayoutIn does the maths on the way back down. Nothing is cached here, so each call repeats the
 * climb.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Require(SceneObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

void RectTransform::OnAttached() {
  gameObject().MarkUi();
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

RectTransform* RectTransform::parentRect() const {
  // A canvas starts a layout of its own, so what lies above it is not consulted.
  if (GetComponent<Canvas>()) return nullptr;
  SceneObject* parent = gameObject().parent();
  // Only the direct parent is asked; without a RectTransform there, ParentScreenRect falls back to
  // the whole screen.
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  return GetComponentInParent<Canvas>();
}

float RectTransform::scaleFactor() const {
  return ScaleUnder(canvas());
}

float RectTransform::ScaleUnder(const Canvas* canvas) {
  if (canvas) return canvas->scaleFactor();
  return Canvas::ScaleFor(Canvas::screenSize(), Canvas::kReferenceResolution, Canvas::kMatchHeight);
}

Rect RectTransform::ParentScreenRect() const {
  if (const RectTransform* parent = parentRect()) return parent->screenRect();
  return Rect{glm::vec2(0.0f), Canvas::screenSize()};
}

Rect RectTransform::screenRect() const {
  if (const Canvas* own = GetComponent<Canvas>()) return own->screenRect();
  return LayoutIn(ParentScreenRect(), scaleFactor());
}

Rect RectTransform::LayoutIn(const Rect& parent, float scale) const {
  const glm::vec2 cornerMin = parent.min + anchorMin * parent.size;
  const glm::vec2 cornerMax = parent.min + anchorMax * parent.size;
  const glm::vec2 size = cornerMax - cornerMin + sizeDelta * scale;
  // Parent 800 x 600 at the origin, centred anchors and pivot, sizeDelta (100, 50), position (10,
  // 0), scale 2: size is (200, 100), the pivot lands at (420, 300) and min is (320, 250).
  const glm::vec2 pivotAt = glm::mix(cornerMin, cornerMax, pivot) + anchoredPosition * scale;
  return Rect{pivotAt - pivot * size, size};
}

glm::vec2 RectTransform::size() const {
  const float scale = scaleFactor();
  return scale > 0.0f ? screenRect().size / scale : glm::vec2(0.0f);
}

glm::vec2 RectTransform::ScreenPointToAnchoredPosition(glm::vec2 screenPoint) const {
  const Rect parent = ParentScreenRect();
  const float scale = scaleFactor();
  if (scale <= 0.0f) return glm::vec2(0.0f);
  const glm::vec2 cornerMin = parent.min + anchorMin * parent.size;
  const glm::vec2 cornerMax = parent.min + anchorMax * parent.size;
  // The inverse of pivotAt in LayoutIn; the two must change together.
  return (screenPoint - glm::mix(cornerMin, cornerMax, pivot)) / scale;
}

}  // namespace engine
