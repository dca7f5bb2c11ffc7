#pragma once
// The battle's wave director: owns the wave number and the two values every wave's size and
// toughness follow from, runs the 4-second countdown, spawns a normal wave from the "ENEMY"
// pool or a boss from its template, adds AI fighters, and logs the level events. It does not
// notice a wave's end: UIManager counts the monsters and runs the win.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class EnemyController;
class IReviewPrompt;

class LevelManager : public engine::Behaviour {
 public:
  static constexpr float kCountdownStep = 1.0f;      // seconds per countdown step: 3, 2, 1, title
  static constexpr int kMonstersPerStep = 3;         // a normal wave is 3 x enemySpawnValue
  static constexpr int kBossEvery = 10;              // every tenth wave is a boss
  static constexpr int kRoundGrowth = 10;            // round's factor at each boss wave
  static constexpr int kMonsterHealthPerRound = 50;  // over kMonsterHealthDivisor: 16 at round 1
  static constexpr int kMonsterHealthDivisor = 3;
  static constexpr int kBossHealthPerRound = 150;  // 1500 for the first boss
  static constexpr float kMonsterRunSpeed = 2.0f;  // world units per second
  static constexpr float kBossRunSpeed = 6.0f;
  static constexpr float kBossScale = 3.0f;
  // Waves started since launch after which every wave start shows the banner.
  static constexpr int kBannerAfterPlays = 5;
  static constexpr int kDeveloperKillDamage = 999999;  // F5: more than any reachable health
  static constexpr int kCountdownSound = 3;            // sound index
  static constexpr int kBattleMusic = 5;               // sound index
  static constexpr const char* kEnemyPool = "ENEMY";
  static constexpr const char* kWaveTitle = "关卡";

  static engine::Ref<LevelManager> ins;

  // Must carry an EnemyController.
  engine::Prefab prefabMonster;
  engine::Prefab prefabAIPlayer;
  // Asked at every wave start; empty until the review prompt exists.
  engine::Ref<IReviewPrompt> iAReview;

  // The wave running or about to start, from 1; UIManager raises it once per won wave.
  int waveCurrent = 1;
  // A normal wave spawns 3 x enemySpawnValue monsters; +1 after it, back to 1 after a boss.
  int enemySpawnValue = 1;
  // Health multiplier; x10 at the start of each boss wave, never reduced.
  int round = 1;

  // Starts the next wave: counts it, logs it, asks the review prompt, and starts the countdown.
  void Init();
  void InitMonster();
  void InitMonsterBoss();
  void InitAIPlayer();

  // Wave arithmetic in 64 bits, saturating at the 32-bit maximum (waves of 80 and more would
  // overflow): a normal monster's health, a boss's, and the multiplier after a boss wave.
  static int MonsterHealth(int round);
  static int BossHealth(int round);
  static int NextRound(int round);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SendLevelToFireBase(int level);
  engine::Routine DelayStart();
  // One monster from the pool at a random spawn point; false when none could be had.
  bool SpawnMonster(int health);
  // The boss from its template at a random monster spawn point; nullptr (logged) when the scene
  // lacks the template, the point or the template its EnemyController.
  EnemyController* MakeBoss();
  void DestroyAllEnemy();
  std::vector<engine::SceneObject*> MonsterList();
};
