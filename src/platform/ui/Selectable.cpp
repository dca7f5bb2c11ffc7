/*
 * Tracks whether a press is held, accepting it only while the widget is interactable.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace engine {

void Selectable::OnAttached() {
  gameObject().MarkUi();
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Cleared without asking IsInteractable, so a widget that stopped being interactable during the
  // press does not stay pressed.
  pressed_ = false;
}

}  // namespace engine
