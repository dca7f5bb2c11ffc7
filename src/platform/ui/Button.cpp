/*
 * Passes a click on to onClick only for button 0, which touches also report, and only while the
 * widget is interactable.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != 0 || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
