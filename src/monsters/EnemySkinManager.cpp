/*
 * Applies the skin indexes held by the controller on the same object, so skinOld and skinValue
 * must be set there before Init runs. An index outside the list counts as having no body.
 */
#include "monsters/EnemySkinManager.h"

#include <string>

#include "monsters/EnemyController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void EnemySkinManager::Awake() {
  enemyController = GetComponent<EnemyController>();
}

engine::Animator* EnemySkinManager::Skin(int index) const {
  if (index < 0 || index >= static_cast<int>(skinEnemy.size())) return nullptr;
  return skinEnemy[index].get();
}

void EnemySkinManager::Init() {
  EnemyController* monster = enemyController.get();
  if (!monster) return;
  // Hiding comes before showing: when both indexes are the same, the body is switched off, then on
  // again, and ends up visible.
  if (engine::Animator* old = Skin(monster->skinOld)) old->gameObject().SetActive(false);
  engine::Animator* skin = Skin(monster->skinValue);
  // Set even when null, so the monster does not go on driving the body just hidden.
  monster->animator = skin;
  if (!skin) {
    engine::Log::Line(gameObject().name() + ": no skin body " + std::to_string(monster->skinValue));
    return;
  }
  skin->gameObject().SetActive(true);
  skin->SetInteger("WalkValue", engine::RandomRange(0, kWalkStyles));
  skin->SetInteger("RunValue", engine::RandomRange(0, kRunStyles));
}
