/*
 * Keeps a value inside a range and mirrors it in the fill's right anchor. Setters and pointer
 * input alike reach Set, which clamps, stores, updates the fill and only then notifies, so a
 * listener reads the new value. A pointer position is first turned into a fraction of the track's
 * width.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

namespace {
bool Finite(float v, const char* what, const SceneObject& object) {
  if (std::isfinite(v)) return true;
  Log::Line(std::string("Slider ") + what + " refused on " + object.name() +
            ": not a finite number");
  return false;
}
}  // namespace

float Slider::normalizedValue() const {
  // Equal ends would divide by zero. A reversed range works: 7.5 from 10 down to 0 is -2.5 / -10 =
  // 0.25.
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

float Slider::Clamp(float value) const {
  // A slider may run from high to low; its range is the span between the two.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  // Rounded before clamping, so rounding cannot push the value out of range.
  if (wholeNumbers) value = std::round(value);
  return std::clamp(value, lo, hi);
}

void Slider::Set(float value, bool notify) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
  if (Finite(value, "value", gameObject())) Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  if (Finite(value, "value", gameObject())) Set(value, false);
}

void Slider::SetMinValue(float min) {
  if (!Finite(min, "minimum", gameObject())) return;
  min_ = wholeNumbers ? std::round(min) : min;
  Set(value_, true);
  // Set returns early when the value is unchanged, yet its fraction may have moved: 5 in 0..10
  // sits at 0.5, but at 0.75 once the minimum is -10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
  if (!Finite(max, "maximum", gameObject())) return;
  max_ = wholeNumbers ? std::round(max) : max;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  RectTransform* fill = fillRect.get();
  if (!fill) return;
  fill->anchorMin.x = 0.0f;
  fill->anchorMax.x = normalizedValue();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
  SetFromPointer(eventData.position);
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
  if (!IsInteractable()) return;
  // The track is the fill's parent when there is one: the fill spans exactly that.
  const RectTransform* fill = fillRect.get();
  const RectTransform* track =
      fill && fill->parentRect() ? fill->parentRect() : GetComponent<RectTransform>();
  if (!track) return;
  const Rect r = track->screenRect();
  if (r.size.x <= 0.0f) return;
  // On a track starting at x 100 and 200 wide, a point at 150 gives 0.25: 2.5 in 0..10, or 3 with
  // wholeNumbers.
  const float t = std::clamp((screenPoint.x - r.min.x) / r.size.x, 0.0f, 1.0f);
  SetValue(min_ + (max_ - min_) * t);
}

}  // namespace engine
