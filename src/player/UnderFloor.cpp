/*
 * Handles whatever lands below the arena, branching on its tag. Fighters take the hit through
 * their own GetDame, while monsters are removed here and taken off the monster count. Other tags
 * are ignored.
 */
#include "player/UnderFloor.h"

#include "match/RandomPoint.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/Player.h"

void UnderFloor::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  engine::SceneObject& other = *collision.gameObject;
  if (other.CompareTag("Player")) {
    if (auto* fighter = other.GetComponent<Player>()) CatchFighter(*fighter);
    return;
  }
  if (other.CompareTag("Enemy")) CatchMonster(other);
}

void UnderFloor::CatchFighter(Player& fighter) {
  fighter.GetDame(kFallDamage);
  // A fighter with 100 health is at -900 here and is left to its own death handling; one with 1200
  // keeps 200 and is moved.
  if (fighter.healthPlayer <= 0 || fighter.isDeath) return;
  engine::Transform* point = RandomPoint::ins ? RandomPoint::ins->GetRandomPlayerPos() : nullptr;
  if (!point) return;
  fighter.transform().SetPosition(point->position());
  // Without this the fighter would arrive at the spawn point still carrying its falling speed.
  if (auto* body = fighter.GetComponent<engine::Rigidbody>()) body->SetVelocity(glm::vec3(0.0f));
}

void UnderFloor::CatchMonster(engine::SceneObject& part) {
  // The whole monster goes, whichever of its colliders touched first.
  EnemyController* controller = part.GetComponentInParent<EnemyController>();
  // With no controller above it, the touched object itself is removed.
  engine::SceneObject& monster = controller ? controller->gameObject() : part;
  // Destroyed at the end of the frame; the same fall seen twice in one step counts once.
  if (!monster.activeSelf()) return;
  // Switched off at once, because the check above relies on it until the destruction takes effect.
  monster.SetActive(false);
  engine::Destroy(monster);
  if (UIManager::ins) UIManager::ins->Set_MonsterCount(-1);
}
