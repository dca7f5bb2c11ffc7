/*
 * Registers the animation event handler with this component as its owner and removes it by that
 * owner on destruction, because the handler captures this and must not be called once the
 * component is gone.
 */
#include "monsters/EnemyEventHelper.h"

#include "monsters/EnemyController.h"
#include "platform/animation/Animator.h"

void EnemyEventHelper::Awake() {
  enemyController = GetComponentInParent<EnemyController>();
  animator_ = GetComponent<engine::Animator>();
  if (animator_) animator_->AddEventHandler("Event_Attack", *this, [this] { Event_Attack(); });
}

void EnemyEventHelper::OnDestroy() {
  if (animator_) animator_->RemoveEventHandlers(*this);
}

void EnemyEventHelper::Event_Attack() {
  if (enemyController) enemyController->Event_Attack();
}
