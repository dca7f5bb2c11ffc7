/*
 * Passes each shooting event of the animator beside it to whichever weapon is set at that moment.
 */
#include "player/PlayerEventHepler.h"

#include "platform/animation/Animator.h"
#include "player/WeaponManager.h"

void PlayerEventHepler::Awake() {
  animator_ = GetComponent<engine::Animator>();
  if (animator_) animator_->AddEventHandler("Event_Shooting", *this, [this] { Event_Shooting(); });
}

void PlayerEventHepler::OnDestroy() {
  // The handler captures this object, so it must not outlive it.
  if (animator_) animator_->RemoveEventHandlers(*this);
}

void PlayerEventHepler::Event_Shooting() {
  if (weaponManager) weaponManager->Event_Shooting();
}
