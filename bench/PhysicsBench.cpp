// Physics in a busy wave: one fixed step with 40 characters walking on the arena floor and 60
// bullets in flight (fast swept spheres, or kinematic spheres moved by their Transform), and the
// aim ray through the cross-hair against that scene. The step runs 50 times a second, so a
// fraction of a millisecond leaves the frame to everything else.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace {

using engine::Engine;
using engine::Rigidbody;
using engine::SceneObject;

constexpr int kCharacters = 40;         // fighters and a wave's monsters on the floor at once
constexpr int kBullets = 60;            // a few guns firing for the 2 s a bullet lives
constexpr float kBulletSpeed = 30.0f;   // units per second
constexpr float kBulletLife = 2.0f;     // seconds
constexpr float kBulletRadius = 0.05f;  // units
constexpr float kWalkSpeed = 2.0f;      // units per second, a monster's run
constexpr float kCharacterRadius = 0.4f;
constexpr float kCharacterHeight = 1.8f;
constexpr float kArenaHalf = 20.0f;  // a 40 x 40 inside
constexpr int kBulletLayer = 8;
// The aim ray passes the fighter's own body and sight volumes (layers 2 and 3).
constexpr int kAimMask = ~((1 << 2) | (1 << 3));
constexpr int kWarmUpSteps = 50;  // a second of play, so bodies rest on the floor and touch

enum class BulletKind { Swept, Kinematic };

// Walks round a ring about the arena's middle by setting its velocity each step, as the
// fighters' and monsters' controllers do.
class Walker : public engine::Behaviour {
 public:
  explicit Walker(float phase) : phase_(phase) {}

 protected:
  void Awake() override { body_ = GetComponent<Rigidbody>(); }
  void FixedUpdate() override {
    const float a = phase_ + 0.2f * static_cast<float>(engine::Time::time());
    const glm::vec3 goal{8.0f * std::cos(a), 0.0f, 8.0f * std::sin(a)};
    glm::vec3 toward = goal - transform().position();
    toward.y = 0.0f;
    const float length = glm::length(toward);
    const glm::vec3 walk = length > 0.01f ? toward / length * kWalkSpeed : glm::vec3(0.0f);
    body_->SetVelocity({walk.x, body_->velocity().y, walk.z});
  }

 private:
  float phase_;
  Rigidbody* body_ = nullptr;
};

// A bullet: flies straight, and is spent on its first contact or when its life is over.
class Bullet : public engine::Behaviour {
 public:
  Bullet(BulletKind kind, glm::vec3 direction) : kind_(kind), direction_(direction) {}
  bool spent() const { return spent_ || age_ >= kBulletLife; }
  int hits = 0;

 protected:
  void OnEnable() override {
    spent_ = false;
    age_ = 0.0f;
    if (kind_ == BulletKind::Swept)
      GetComponent<Rigidbody>()->SetVelocity(direction_ * kBulletSpeed);
  }
  void FixedUpdate() override {
    age_ += engine::Time::deltaTime();
    if (kind_ == BulletKind::Kinematic)
      transform().Translate(direction_ * kBulletSpeed * engine::Time::deltaTime());
  }
  void OnCollisionEnter(const engine::Collision&) override {
    spent_ = true;
    ++hits;
  }

 private:
  BulletKind kind_;
  glm::vec3 direction_;
  bool spent_ = false;
  float age_ = 0.0f;
};

// The bullets' pool: each step it takes back the spent ones and fires them again from the
// muzzles, as the weapons keep firing.
class Guns : public engine::Behaviour {
 public:
  std::vector<Bullet*> bullets;
  std::vector<glm::vec3> muzzles;

 protected:
  void FixedUpdate() override {
    for (size_t i = 0; i < bullets.size(); ++i) {
      Bullet& b = *bullets[i];
      if (!b.spent()) continue;
      b.gameObject().SetActive(false);
      b.transform().SetPosition(muzzles[i]);
      b.gameObject().SetActive(true);
    }
  }
};

SceneObject& StaticBox(Engine& world, const char* name, glm::vec3 at, glm::vec3 size) {
  SceneObject& o = world.CreateObject(name);
  o.transform().SetPosition(at);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  return o;
}

void AddArena(Engine& world) {
  StaticBox(world, "Floor", {0, -0.5f, 0}, {44, 1, 44});
  const float wall = kArenaHalf + 0.5f;
  StaticBox(world, "Wall", {0, 1.5f, wall}, {42, 3, 1}).SetTag("Wall");
  StaticBox(world, "Wall", {0, 1.5f, -wall}, {42, 3, 1}).SetTag("Wall");
  StaticBox(world, "Wall", {wall, 1.5f, 0}, {1, 3, 42}).SetTag("Wall");
  StaticBox(world, "Wall", {-wall, 1.5f, 0}, {1, 3, 42}).SetTag("Wall");
}

// Characters on a grid across the middle, standing on the floor.
void AddCharacters(Engine& world) {
  for (int i = 0; i < kCharacters; ++i) {
    SceneObject& o = world.CreateObject(i < 4 ? "Fighter" : "Monster");
    o.SetTag(i < 4 ? "Player" : "Enemy");
    const float x = -13.5f + 3.0f * static_cast<float>(i % 10);
    const float z = -6.0f + 4.0f * static_cast<float>(i / 10);
    o.transform().SetPosition({x, kCharacterHeight * 0.5f, z});
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(kCharacterRadius);
    capsule.SetHeight(kCharacterHeight);
    capsule.SetFriction(0.0f);  // its velocity is set every step
    auto& body = o.AddComponent<Rigidbody>();
    body.SetMass(70.0f);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    o.AddComponent<Walker>(0.157f * static_cast<float>(i));
  }
}

// Muzzles along the south edge, each shooting north across the crowd at its own slant.
void AddBullets(Engine& world, BulletKind kind) {
  SceneObject& pool = world.CreateObject("Pool");
  auto& guns = pool.AddComponent<Guns>();
  for (int i = 0; i < kBullets; ++i) {
    const glm::vec3 muzzle{-15.0f + 0.5f * static_cast<float>(i), 1.2f, -15.0f};
    const float slant = 0.3f * std::sin(static_cast<float>(i));
    const glm::vec3 direction = glm::normalize(glm::vec3(slant, 0.0f, 1.0f));
    SceneObject& o = world.CreateObject("Bullet");
    o.SetLayer(kBulletLayer);
    // Spread out along their first flight, as bullets fired over the last two seconds are.
    o.transform().SetPosition(muzzle + direction * (0.4f * static_cast<float>(i % 40)));
    o.AddComponent<engine::SphereCollider>().SetRadius(kBulletRadius);
    auto& body = o.AddComponent<Rigidbody>();
    body.SetMass(0.01f);
    body.SetUseGravity(false);
    body.SetKinematic(kind == BulletKind::Kinematic);
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    guns.bullets.push_back(&o.AddComponent<Bullet>(kind, direction));
    guns.muzzles.push_back(muzzle);
  }
}

// A third-person camera behind and above the fighter, looking across the crowd.
engine::Camera& AddCamera(Engine& world) {
  SceneObject& o = world.CreateObject("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition({0.0f, 3.0f, -14.0f});
  o.transform().SetEulerAngles({8.0f, 0.0f, 0.0f});
  return o.AddComponent<engine::Camera>();
}

struct BattleWorld {
  explicit BattleWorld(BulletKind kind) {
    engine::Log::SetEcho(false);
    world.AddSystem(std::make_unique<engine::Input>()).SetScreenSize({1280, 720});
    world.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    AddArena(world);
    AddCharacters(world);
    AddBullets(world, kind);
    camera = &AddCamera(world);
    for (int i = 0; i < kWarmUpSteps; ++i) world.Step(Engine::kFixedDeltaTime);
  }
  int BulletHits() {
    int hits = 0;
    for (SceneObject* root : world.Roots())
      if (auto* b = root->GetComponent<Bullet>()) hits += b->hits;
    return hits;
  }

  Engine world{1};
  engine::Camera* camera = nullptr;
};

// One frame of exactly one fixed step: the behaviours' FixedUpdate, the step, the callbacks.
void BM_PhysicsStep(benchmark::State& state) {
  const auto kind = static_cast<BulletKind>(state.range(0));
  BattleWorld battle(kind);
  const int hitsBefore = battle.BulletHits();
  for (auto _ : state) battle.world.Step(Engine::kFixedDeltaTime);
  auto* physics = battle.world.GetSystem<engine::PhysicsWorld>();
  state.counters["touching"] = static_cast<double>(physics->touchingPairCount());
  state.counters["hits/step"] =
      benchmark::Counter(battle.BulletHits() - hitsBefore, benchmark::Counter::kAvgIterations);
  state.SetLabel(kind == BulletKind::Swept ? "swept dynamic bullets" : "kinematic bullets");
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(static_cast<int>(BulletKind::Swept))
    ->Arg(static_cast<int>(BulletKind::Kinematic))
    ->Unit(benchmark::kMicrosecond);

// The weapon's aim: the ray through the screen's middle, against the aim mask.
void BM_CrosshairRaycast(benchmark::State& state) {
  BattleWorld battle(BulletKind::Swept);
  const engine::Ray ray = battle.camera->ViewportPointToRay({0.5f, 0.5f});
  engine::RaycastHit hit;
  int hits = 0;
  for (auto _ : state) {
    hits += engine::Physics::Raycast(ray, 100.0f, kAimMask, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit.distance);
  }
  state.counters["hit"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CrosshairRaycast);

}  // namespace
