/*
 * Registers the shot handler with itself as owner on waking and removes it on destruction, since
 * the lambda holds this; without a weapon the event is dropped.
 */
#include "ai/AIEventHepler.h"

#include "ai/AIWeaponManager.h"
#include "platform/animation/Animator.h"

void AIEventHepler::Awake() {
  animator_ = GetComponent<engine::Animator>();
  if (animator_) animator_->AddEventHandler("Event_Shooting", *this, [this] { Event_Shooting(); });
}

void AIEventHepler::OnDestroy() {
  if (animator_) animator_->RemoveEventHandlers(*this);
}

void AIEventHepler::Event_Shooting() {
  if (weaponManager) weaponManager->Event_Shooting();
}
