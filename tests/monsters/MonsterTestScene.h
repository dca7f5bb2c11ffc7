#pragma once
// A small battle for the monster tests: a walkable floor with a wall across part of it, the
// "ENEMY" and "ENEMY_RAGDOLL" pools filled from the real templates, the two anchors, the wave
// director and the head-up display for the wave number and the monster counter, and fighters
// that stand still and only take hits.

#include <memory>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/battle/ShotTemplates.h"
#include "content/characters/MonsterRagdollTemplate.h"
#include "content/characters/MonsterTemplate.h"
#include "match/DataManager.h"
#include "match/LevelManager.h"
#include "match/MatchTestScene.h"
#include "match/ObjectPooler.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "player/Player.h"

namespace monstertest {

constexpr int kBattle = 1;
constexpr float kFrame = matchtest::kFrame;
// The floor is 24 x 24 around the origin. The wall runs along z = 0 from the floor's west edge
// to x = 5, so the only way past it is the gap at 5 < x < 12.
constexpr float kFloorHalfSize = 12.0f;
constexpr float kWallEndX = 5.0f;
constexpr float kWallHalfThickness = 0.25f;

struct PoolSizes {
  int monsters = 4;
  int ragdolls = 2;
  int bullets = 0;  // of each kind, with as many impacts; none unless a test shoots
};

class MonsterTestScene : public matchtest::MatchTestScene {
 public:
  explicit MonsterTestScene(PoolSizes sizes = {}) {
    settings_ = engine::StoredSettings::OpenInMemory();
    engine::PlayerPrefs::Install(settings_.get());
    world.AddSystem(std::make_unique<engine::PhysicsWorld>());
    nav = &world.AddSystem(std::make_unique<engine::NavigationWorld>());
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    world.RegisterScene(kBattle, [this, sizes](engine::Scene& s) { Build(s, sizes); });
    world.LoadSceneNow(kBattle);
    Step();  // the first frame fills the pools
  }
  ~MonsterTestScene() { engine::PlayerPrefs::Install(nullptr); }

  // A monster from the pool, placed as a normal wave places it.
  EnemyController& Spawn(glm::vec3 at, int health = 16) {
    engine::SceneObject* o = pooler->SpawnFormPool("ENEMY", at, glm::quat(1, 0, 0, 0));
    if (!o) throw std::runtime_error("the ENEMY pool is empty");
    return Ready(*o, 1.0f, 2.0f, health, false);
  }
  // A boss copied from its template, made big and fast as a boss wave makes it.
  EnemyController& SpawnBoss(glm::vec3 at, int health = 1500) {
    engine::SceneObject& o = engine::Instantiate(content::BossPrefab(), at, glm::quat(1, 0, 0, 0),
                                                 monsterAnchor().transform());
    return Ready(o, 3.0f, 6.0f, health, true);
  }
  // A fighter under the fighter anchor; tagged "Player" as every fighter is.
  Player& AddFighter(const std::string& name, glm::vec3 at) {
    engine::SceneObject& o = world.CreateObject(name, targets->player.get());
    o.SetTag("Player");
    o.transform().SetPosition(at);
    return o.AddComponent<Player>();
  }

  int MonsterCount() const { return ui->MonsterCount(); }
  int Available(const std::string& tag) const { return pooler->Available(tag); }
  engine::SceneObject& monsterAnchor() const { return *targets->monster; }
  engine::SceneObject& ragdollGroup() const { return *ragdolls_; }

  engine::NavigationWorld* nav = nullptr;
  ObjectPooler* pooler = nullptr;
  TargetManager* targets = nullptr;
  LevelManager* level = nullptr;
  UIManager* ui = nullptr;

 private:
  static void AddBox(engine::Scene& s, const char* name, glm::vec3 position, glm::vec3 size,
                     bool walkable) {
    engine::SceneObject& o = s.Create(name);
    o.transform().SetPosition(position);
    o.AddComponent<engine::NavMeshSource>().AddBox({0, 0, 0}, size).walkable = walkable;
    o.AddComponent<engine::BoxCollider>().SetSize(size);
  }

  void Build(engine::Scene& s, PoolSizes sizes) {
    AddBox(s, "Floor", {0, -0.25f, 0}, {2 * kFloorHalfSize, 0.5f, 2 * kFloorHalfSize}, true);
    const float wallLength = kWallEndX + kFloorHalfSize;
    AddBox(s, "Wall", {kWallEndX - wallLength / 2, 1.0f, 0},
           {wallLength, 2, 2 * kWallHalfThickness}, false);

    s.Create("data").AddComponent<DataManager>();
    level = &s.Create("level").AddComponent<LevelManager>();
    ui = &s.Create("ui").AddComponent<UIManager>();
    targets = &s.Create("targets").AddComponent<TargetManager>();
    targets->monster = &s.Create("MonsterAnchor");
    targets->player = &s.Create("FighterAnchor");

    engine::SceneObject& monsters = s.Create("Monsters");
    ragdolls_ = &s.Create("Ragdolls");
    pooler = &s.Create("pooler").AddComponent<ObjectPooler>();
    pooler->listPool.push_back({"ENEMY", content::MonsterPrefab(), &monsters, sizes.monsters});
    pooler->listPool.push_back(
        {"ENEMY_RAGDOLL", content::MonsterRagdollPrefab(), ragdolls_, sizes.ragdolls});
    if (sizes.bullets == 0) return;
    engine::SceneObject& shots = s.Create("Shots");
    for (content::ShotKind kind : content::kShotKinds) {
      pooler->listPool.push_back(
          {content::BulletPoolTag(kind), content::BulletPrefab(kind), &shots, sizes.bullets});
      pooler->listPool.push_back(
          {content::ImpactPoolTag(kind), content::ImpactPrefab(kind), &shots, sizes.bullets});
    }
  }

  EnemyController& Ready(engine::SceneObject& o, float scale, float runSpeed, int health,
                         bool boss) {
    o.SetParent(&monsterAnchor(), true);
    o.transform().SetLocalScale(glm::vec3(scale));
    EnemyController& monster = *o.GetComponent<EnemyController>();
    monster.runSpeed = runSpeed;
    monster.InitEnemy(health, boss);
    return monster;
  }

  std::unique_ptr<engine::StoredSettings> settings_;
  engine::SceneObject* ragdolls_ = nullptr;
};

}  // namespace monstertest
