#pragma once
// A monster's sight: a trigger volume on a child of the monster. The first living fighter that
// walks in becomes the monster's target and holds it (the sight lock) until that fighter walks
// out; then the monster picks a new target at random.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class EnemyController;

class ViewMonster : public engine::Behaviour {
 public:
  engine::Ref<EnemyController> enemyController;  // found on this object or a parent on creation

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
