#pragma once
// Shows the skin body of the monster's skin index, hides the one shown before, hands the body's
// Animator to the monster and gives it a random walk and run style.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}
class EnemyController;

class EnemySkinManager : public engine::Behaviour {
 public:
  // Walk and run styles each controller offers, picked by "WalkValue" and "RunValue".
  static constexpr int kWalkStyles = 5;
  static constexpr int kRunStyles = 5;

  engine::Ref<EnemyController> enemyController;  // on the same object; found on creation
  // One per monster kind, by skin index; each on its own child (the skin body).
  std::vector<engine::Ref<engine::Animator>> skinEnemy;

  void Init();

 protected:
  void Awake() override;

 private:
  engine::Animator* Skin(int index) const;
};
