#pragma once
// The battle scene loaded into a headless engine for the benchmarks: a wave spawned through the
// wave director, the fighter kept alive and running back and forth so the crowd stays on it.

#include <memory>

#include "platform/core/Engine.h"

namespace engine {
class Input;
class SceneObject;
}  // namespace engine

namespace bench {

class BattleRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // Frames for a wave to close round the fighter: 10 s, in which a monster at its 2 units a
  // second runs from a wall to the middle.
  static constexpr int kCloseInFrames = 600;

  // enemyPool: monsters the "ENEMY" pool holds, so the crowd can outgrow a real wave. The
  // fighter's gun starts empty: it runs but cannot fire until Arm.
  explicit BattleRun(int enemyPool);

  // A normal wave of up to `monsters` (the director spawns three per spawn value; the pool
  // caps the rest). Returns how many stand in the arena.
  int SpawnWave(int monsters);
  // Every monster back in its pool.
  void ReturnWave();
  // One frame, the fighter running forward or back; once armed, its view on the nearest
  // monster.
  void Frame();
  // The fighter shoots whatever comes under its cross-hair, with ammunition that never runs out,
  // and the monsters in the arena take every hit without falling, so the crowd stays whole.
  // Call it after SpawnWave.
  void Arm();
  // Bullets of every kind in flight now.
  int BulletsInFlight() const;
  // Health the monsters in the arena have lost since Arm.
  long long HealthLost() const;
  void CloseIn();

  int ActiveMonsters() const;
  // Monsters farther than their reach from the fighter: still running after it.
  int ChasingMonsters() const;
  engine::SceneObject& fighter() const;
  // Pairs of colliders in touch after the last physics step.
  int TouchingPairs() const;
  // Scene objects and components in the whole hierarchy, inactive ones too.
  int CountObjects() const;

  engine::Engine& world() { return world_; }

 private:
  engine::Engine world_;
  engine::Input* input_ = nullptr;
  long long frame_ = 0;
  bool armed_ = false;
  long long healthAtArm_ = 0;
  void AimAtNearest();
  long long CrowdHealth() const;
};

}  // namespace bench
