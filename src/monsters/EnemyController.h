#pragma once
// A monster: picks a fighter, runs to it on the walkable surface, attacks when close, counts
// down to its ability and fires it, reacts to hits, and once its health is gone leaves a ragdoll,
// goes back to its pool (a boss, copied for its wave, is removed) and lowers the monster counter.
// Otherwise normal monsters and the boss differ only in what InitEnemy is given.

#include <vector>

#include <glm/glm.hpp>

#include "monsters/MonsterID.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorBools.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class SceneObject;
}  // namespace engine
class EnemySkinManager;
class IAbilityMonster;

class EnemyController : public engine::Behaviour {
 public:
  static constexpr float kStoppingDistance = 1.5f;  // world units; about an arm's reach
  static constexpr float kBossStoppingDistance =
      3.0f;                                         // world units; the boss is three times as big
  static constexpr float kBossRagdollScale = 3.0f;  // the boss's ragdoll matches its size

  engine::Ref<engine::NavMeshAgent> agent;         // found on creation
  engine::Ref<engine::SceneObject> currentTarget;  // the fighter chased; also set by sight
  engine::Ref<engine::Animator> animator;          // the shown skin body's; set by the skin manager
  float runSpeed = 2.0f;                           // agent speed, world units per second
  int health = 50;                                 // no bound; hits may drive it far below zero
  int dame = 10;                                   // damage of one attack
  int startHeath = 0;                              // health given at the last InitEnemy
  bool isAttack = false;                           // the sight lock; not read here
  bool isActiveAbility = false;
  bool isDead = false;  // from the start of the death until the next InitEnemy
  float stoppingDistance = kStoppingDistance;  // at or within this the monster attacks
  engine::Ref<IAbilityMonster> iAbility;
  MonsterID monsterID = MonsterID::MONSTER_01;  // kind of ability attached; not the looks
  float cooldownAbility = 10.0f;                // seconds left until the ability fires
  float durationTime = 1.0f;                    // seconds the ability stays active
  float cooldownAbilityStart = 0.0f;
  int skinValue = 0;  // skin index: body shown, ragdoll body and kill-count kind
  int skinOld = 0;    // skin index before the last InitEnemy
  engine::Ref<EnemySkinManager> enemySkinManager;  // found on creation
  bool isBoss = false;
  engine::Ref<engine::AudioSource> audioSource;  // the hit sound; found on creation
  // The chased fighter is aimed at again once it stands farther than this from where it was
  // last aimed at (world units); 0 aims every frame.
  float retargetDistance = 0.0f;

  // Readies a placed monster with heathValue as current and starting health.
  void InitEnemy(int heathValue, bool isBoss);
  // How many times InitEnemy readied it: a pooled monster is the same object in each life.
  int lives() const { return lives_; }
  void GetDame(int dame);
  // The hit reaction: the hit sound and the "GetHit" trigger.
  void GetHit();
  // One more kill of this monster's kind in the stored kill counts.
  void AddPointDeadNote();
  void FindRandomTarget();
  // One attack on the target; reached through the attack animation's event relay.
  void Event_Attack();

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend struct EnemyControllerAbilityAccess;  // tests re-attach the ability by hand

  // Attached at the end of every InitEnemy; stepped once a frame while the monster fights.
  void InitAbility();
  void Ability();
  void OnDeath();
  engine::Routine OnDeathRoutine();
  std::vector<engine::SceneObject*> PlayerList() const;
  engine::SceneObject* FindTargetRandom() const;
  void Chase(const engine::SceneObject& target);
  void AimAt(engine::NavMeshAgent& runner, const glm::vec3& target);
  void SetRunAttack(bool run, bool attack);

  glm::vec3 aimedAt_{0.0f};  // where the chased fighter stood when last aimed at
  int lives_ = 0;
  // Set on the animator of whichever skin is shown, whenever they or that animator changed.
  engine::AnimatorBools<2> runAttack_{"Attack", "Run"};
};
