#pragma once
// Sits on a skin body next to its Animator and forwards the attack animation's "Event_Attack"
// to the monster's controller.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}
class EnemyController;

class EnemyEventHelper : public engine::Behaviour {
 public:
  engine::Ref<EnemyController> enemyController;  // on the body or a parent; found on creation

  void Event_Attack();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> animator_;  // where the handler is registered
};
