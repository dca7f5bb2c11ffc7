/*
 * Loads the battle scene, gets it past its opening shop, and then plays it frame by frame with
 * scripted input while offering counts of what goes on. The scene's objects are reached through
 * the game's static instances, so nothing here works until the constructor has loaded the scene.
 * The usual order is to spawn a wave, arm the fighter if shots are wanted, let the crowd close in,
 * and then run timed frames. The frame counter and the armed flag carry over between these calls,
 * so closing in already moves and aims the fighter as later frames do.
 */
#include "BattleRun.h"

#include <vector>

#include <glm/glm.hpp>

#include "content/AutoPilot.h"
#include "content/Content.h"
#include "content/battle/BattleScene.h"
#include "content/characters/HumanFighterTemplate.h"
#include "match/LevelManager.h"
#include "match/ObjectPooler.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/BulletManager.h"
#include "player/PlayerController.h"

namespace bench {

namespace {

using engine::SceneObject;

// The fighter turns round this often (frames): 2 seconds, a few units each way at its speed.
constexpr int kTurnFrames = 120;
constexpr int kMonstersPerSpawnValue = 3;
// Past the shop's delay after the scene starts.
// Health no run of shots takes away: the benchmark's monsters never fall.
constexpr int kUnbreakable = 1 << 30;
// The cast drops any fraction of a frame; the 2 added make up for it with a frame to spare.
constexpr int kShopFrames = static_cast<int>(UIManager::kShopDelay / BattleRun::kFrame) + 2;

// Counts the object itself, its components and everything below it: an object with two components
// and one bare child gives 3 + 1 = 4.
int CountTree(const SceneObject& o) {
  int n = 1 + static_cast<int>(o.components().size());
  for (const auto& c : o.children()) n += CountTree(*c);
  return n;
}

}  // namespace

BattleRun::BattleRun(int enemyPool) : world_(1) {
  engine::Log::SetEcho(false);
  content::InstallServices(world_, content::Platform::Headless);
  content::BattleSceneOptions options;
  options.pools.enemy = enemyPool;
  // The options are captured by copy, so the builder holds its own pool sizes and does not depend
  // on this constructor's local.
  world_.RegisterScene(content::kBattleSceneIndex,
                       [options](engine::Scene& s) { content::BuildBattleScene(s, options); });
  world_.LoadSceneNow(content::kBattleSceneIndex);
  // The pools fill on the first frame; the shop opens a second later and is closed as a claim
  // closes it, so the fight is drawn and stepped without it.
  for (int i = 0; i < kShopFrames; ++i) world_.Step(kFrame);
  UIManager::ins->ShowShop(false);
  input_ = world_.GetSystem<engine::Input>();
  PlayerController::ins->isImmotal = true;
  PlayerController::ins->isMoveByKey = true;
  PlayerController::ins->bulletCurrent = 0;
}

int BattleRun::SpawnWave(int monsters) {
  // Rounds up so that the wave is never short: 27 gives 9, and 500 gives 167, which asks for 501
  // and leaves a pool of 500 to cap it.
  LevelManager::ins->enemySpawnValue =
      (monsters + kMonstersPerSpawnValue - 1) / kMonstersPerSpawnValue;
  LevelManager::ins->InitMonster();
  return ActiveMonsters();
}

void BattleRun::ReturnWave() {
  // The active monsters are listed first because handing one back may change the very children
  // being walked.
  std::vector<SceneObject*> out;
  for (const auto& m : TargetManager::ins->monster->children())
    if (m->activeSelf()) out.push_back(m.get());
  for (SceneObject* m : out) ObjectPooler::ins->EnQueueObject("ENEMY", *m);
}

void BattleRun::Arm() {
  PlayerController::ins->isInfinityBullet = true;
  for (const auto& m : TargetManager::ins->monster->children())
    if (auto* enemy = m->GetComponent<EnemyController>(); enemy && m->activeSelf())
      enemy->health = kUnbreakable;
  // Taken after the health is raised, or the raise itself would count against the loss.
  healthAtArm_ = CrowdHealth();
  armed_ = true;
}

long long BattleRun::CrowdHealth() const {
  // Needs the wide type: 27 monsters at 1 << 30 each come to about 29 billion, beyond 32 bits.
  long long total = 0;
  for (const auto& m : TargetManager::ins->monster->children())
    if (auto* enemy = m->GetComponent<EnemyController>(); enemy && m->activeSelf())
      total += enemy->health;
  return total;
}

// Right only while the monsters present at Arm stay active, since one that leaves drops out of the
// sum and its whole health counts as lost.
long long BattleRun::HealthLost() const {
  return healthAtArm_ - CrowdHealth();
}

int BattleRun::BulletsInFlight() const {
  int n = 0;
  for (const SceneObject* root : world_.Roots())
    for (const BulletManager* b : root->GetComponentsInChildren<BulletManager>()) n += b != nullptr;
  return n;
}

void BattleRun::AimAtNearest() {
  PlayerController& pc = *PlayerController::ins;
  const glm::vec3 at = pc.transform().position();
  const SceneObject* nearest = nullptr;
  float best = 1e9f;
  for (const auto& m : TargetManager::ins->monster->children()) {
    if (!m->activeSelf()) continue;
    const float d = glm::distance(m->transform().position(), at);
    if (d < best) best = d, nearest = m.get();
  }
  // With no active monster or no weapon in hand the view stays where it was.
  if (!nearest || !pc.weaponHold) return;
  const glm::vec3 chest = nearest->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec2 view = content::AutoPilot::AimAngles(
      pc.weaponHold->transform().position(),
      {content::kCameraRight, content::kCameraUp, content::kCameraBack}, chest);
  pc.cameraAngleX = view.x;
  pc.cameraAngleY = view.y;
}

void BattleRun::Frame() {
  // Aiming comes before the step so that the step already sees the new view angles.
  if (armed_) AimAtNearest();
  // Keys change only on a turn and stay held in between: W from frame 0, S from 120, W from 240.
  // After the 600 frames of CloseIn the next frame is a turn to S.
  if (frame_ % kTurnFrames == 0) {
    const bool forward = (frame_ / kTurnFrames) % 2 == 0;
    input_->ReleaseKey(forward ? engine::KeyCode::S : engine::KeyCode::W);
    input_->PressKey(forward ? engine::KeyCode::W : engine::KeyCode::S);
  }
  ++frame_;
  world_.Step(kFrame);
}

void BattleRun::CloseIn() {
  for (int i = 0; i < kCloseInFrames; ++i) Frame();
}

int BattleRun::ActiveMonsters() const {
  int n = 0;
  for (const auto& m : TargetManager::ins->monster->children()) n += m->activeSelf();
  return n;
}

int BattleRun::ChasingMonsters() const {
  const glm::vec3 at = fighter().transform().position();
  int n = 0;
  for (const auto& m : TargetManager::ins->monster->children()) {
    const auto* enemy = m->GetComponent<EnemyController>();
    if (!m->activeSelf() || !enemy) continue;
    // Each monster is measured against its own stopping distance, and one exactly at it no longer
    // counts as chasing.
    n += glm::distance(m->transform().position(), at) > enemy->stoppingDistance;
  }
  return n;
}

SceneObject& BattleRun::fighter() const {
  return PlayerController::ins->gameObject();
}

int BattleRun::TouchingPairs() const {
  return static_cast<int>(world_.GetSystem<engine::PhysicsWorld>()->touchingPairCount());
}

int BattleRun::CountObjects() const {
  int n = 0;
  for (const SceneObject* root : world_.Roots()) n += CountTree(*root);
  return n;
}

}  // namespace bench
