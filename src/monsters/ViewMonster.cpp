#include "monsters/ViewMonster.h"

#include "monsters/EnemyController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "player/Player.h"

void ViewMonster::Awake() {
  enemyController = GetComponentInParent<EnemyController>();
}

void ViewMonster::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& o = other.gameObject();
  if (!enemyController || !o.CompareTag("Player")) return;
  const Player* fighter = o.GetComponent<Player>();
  if (!fighter || fighter->isDeath || enemyController->isAttack) return;
  engine::Log::Line("test_In");
  enemyController->isAttack = true;
  enemyController->currentTarget = &o;
}

void ViewMonster::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& o = other.gameObject();
  if (!enemyController || !o.CompareTag("Player")) return;
  if (enemyController->currentTarget.get() != &o) return;
  engine::Log::Line("test_Out");
  enemyController->isAttack = false;
  enemyController->FindRandomTarget();
}

void ViewMonster::OnDisable() {
  // A volume switched off (its monster back in the pool) forgets who is inside without an
  // exit: a lock kept now would blind the monster's next life to every fighter.
  if (enemyController) enemyController->isAttack = false;
}
