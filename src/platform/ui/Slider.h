#pragma once
// A horizontal slider: a value kept between its minimum and maximum, shown by a fill rectangle
// that spans that fraction of its parent; pressing or dragging it sets the value when it is
// interactable.

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
 public:
  UiEvent<float> onValueChanged;
  // Its anchors follow the value: left edge at 0, right edge at normalizedValue().
  Ref<RectTransform> fillRect;
  // Rounds every new value to the nearest integer.
  bool wholeNumbers = false;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  // 0 at the minimum, 1 at the maximum (0 when they are equal).
  float normalizedValue() const;

  // Each keeps the value in range, calls onValueChanged when it changed, and refuses a value
  // that is not a finite number (logged; nothing changes).
  void SetValue(float value);
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetValueWithoutNotify(float value);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Clamp(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(glm::vec2 screenPoint);
  void UpdateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
