/*
 * Switches the outline found on creation, and does nothing on an object without one; disabling the
 * object also switches the outline off.
 */
#include "monsters/OutlineManager.h"

#include "platform/render/Outline.h"

void OutlineManager::Awake() {
  outlineRenderer = GetComponent<engine::Outline>();
}

void OutlineManager::Active() {
  if (outlineRenderer) outlineRenderer->SetEnabled(true);
}

void OutlineManager::Deactive() {
  if (outlineRenderer) outlineRenderer->SetEnabled(false);
}

void OutlineManager::OnDisable() {
  Deactive();
}
