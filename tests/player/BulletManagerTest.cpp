// Bullets and impacts on a small range: a bullet's flight and end, its tracer kept out of the
// camera's face, what a monster hit and a wall hit leave behind, kill credit for the hit that
// takes the last health only, and the impact's second on screen.
#include "player/BulletManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "content/battle/ShotTemplates.h"
#include "content/battle/TracerReveal.h"
#include "content/characters/MonsterTemplate.h"
#include "match/DataManager.h"
#include "match/MatchTestScene.h"
#include "match/ObjectPooler.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using matchtest::kFrame;

// The pooler files both pools under these keys. The message logged when the impact pool runs dry
// starts with the impact key, so a renamed key changes that test's expected text too.
constexpr char kBullets[] = "WEAPON_01_Bullet";
constexpr char kImpacts[] = "WEAPON_01_Impact";
// Small, so that a test can empty the whole bullet pool with four shots.
constexpr int kPoolSize = 4;
// The range: bullets start at the origin and fly along +Z.
const glm::quat kAlongZ{1.0f, 0.0f, 0.0f, 0.0f};

// Builds a world holding physics, the kill data, the interface and the two pools. Tests add
// targets, fire, step frames, then compare health, pool counts and kills.
class RangeScene : public matchtest::MatchTestScene {
 public:
  // The argument sizes the impact pool; zero gives a range where no impact can be taken.
  explicit RangeScene(int impacts = kPoolSize) {
    settings_ = engine::StoredSettings::OpenInMemory();
    // The preferences get a plain pointer while the scene keeps ownership, so the store has to
    // outlive its installation.
    engine::PlayerPrefs::Install(settings_.get());
    world.AddSystem(std::make_unique<engine::PhysicsWorld>());
    world.AddSystem(std::make_unique<engine::AnimationSystem>());
    content::SetBulletLayerCollisions();
    world.CreateObject("data").AddComponent<DataManager>();
    engine::SceneObject& hud = world.CreateObject("ui");
    healthBar = &world.CreateObject("healthBar", &hud).AddComponent<engine::CanvasGroup>();
    // The bar starts invisible, so a high alpha later can only come from a hit.
    healthBar->SetAlpha(0.0f);
    killDislay = &world.CreateObject("killDislay", &hud);
    killDislay->SetActive(false);
    ui = &hud.AddComponent<UIManager>();
    ui->healthBar = healthBar;
    ui->killDislay = killDislay;
    pooler = &world.CreateObject("pooler").AddComponent<ObjectPooler>();
    engine::SceneObject& group = world.CreateObject("shots");
    pooler->listPool.push_back(
        {kBullets, content::BulletPrefab(content::ShotKind::Weapon01), &group, kPoolSize});
    pooler->listPool.push_back(
        {kImpacts, content::ImpactPrefab(content::ShotKind::Weapon01), &group, impacts});
    // One frame runs with everything wired up before a test adds targets or fires.
    Step();
  }
  // The body runs before the members are destroyed, so the preferences let go of the store while
  // it still exists.
  ~RangeScene() { engine::PlayerPrefs::Install(nullptr); }

  // A monster's body as the template has it: tagged, on the monsters' layer, kinematic.
  EnemyController& Monster(float z, int health = 16) {
    engine::SceneObject& o = world.CreateObject("Enemy");
    o.SetTag("Enemy");
    o.SetLayer(content::kMonsterLayer);
    // The capsule's centre is one unit above the object, so lowering the object by one puts the
    // middle of the body on the bullets' line at height 0. With radius 0.35, a monster at z = 5
    // presents its front at 4.65.
    o.transform().SetPosition({0.0f, -1.0f, z});
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& capsule = o.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.35f);
    capsule.SetHeight(2.0f);
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    auto& monster = o.AddComponent<EnemyController>();
    monster.InitEnemy(health, false);
    return monster;
  }
  // A thin wall across the range.
  engine::SceneObject& Wall(float z, float thickness = 0.1f) {
    engine::SceneObject& o = world.CreateObject("Wall");
    o.SetTag("Wall");
    o.transform().SetPosition({0.0f, 0.0f, z});
    // The box is centred on its position: a wall at z = 5 with the default thickness runs from
    // 4.95 to 5.05.
    o.AddComponent<engine::BoxCollider>().SetSize({4.0f, 4.0f, thickness});
    return o;
  }
  // Takes a bullet from the pool and sets its owner and damage before the next step moves it. The
  // reference still serves after the bullet has gone back, since the pool keeps the object and
  // merely switches it off; tests rely on that to read where it ended.
  BulletManager& Fire(bool isPlayer = true, int dame = 8, glm::vec3 from = glm::vec3(0.0f)) {
    engine::SceneObject* o = pooler->SpawnFormPool(kBullets, from, kAlongZ);
    if (!o) throw std::runtime_error("the bullet pool is empty");
    auto& bullet = *o->GetComponent<BulletManager>();
    bullet.isPlayer = isPlayer;
    bullet.SetDame(dame);
    return bullet;
  }
  // Counts the impacts out of the pool as those made less those available. The constructor does
  // not set the number made, so a scene built with another pool size must set it as well.
  int ImpactsShown() const { return kImpactsMade - pooler->Available(kImpacts); }
  int Kills() const { return DataManager::ins->GetKillValue(0); }

  int kImpactsMade = kPoolSize;
  ObjectPooler* pooler = nullptr;
  UIManager* ui = nullptr;
  engine::CanvasGroup* healthBar = nullptr;
  engine::SceneObject* killDislay = nullptr;

 private:
  std::unique_ptr<engine::StoredSettings> settings_;
};

// Steps frames of the given length until the bullet is back in its pool; the seconds taken.
double FlyUntilBack(RangeScene& s, BulletManager& bullet, float frameTime, double limit = 3.0) {
  // Time is the world's, so the result comes in whole frames. A bullet that does not come back
  // ends the loop at the limit, and the caller's checks fail instead of the test hanging.
  const double start = s.world.time();
  while (bullet.gameObject().activeSelf() && s.world.time() - start < limit) s.Step(1, frameTime);
  return s.world.time() - start;
}

TEST(Bullet, HittingNothingFliesTwoSecondsAboutSixtyUnitsAndLeavesNoImpact) {
  RangeScene s;
  BulletManager& bullet = s.Fire();
  double farthest = 0.0;
  const double start = s.world.time();
  while (bullet.gameObject().activeSelf() && s.world.time() - start < 3.0) {
    // Read before the step, so the last value kept is from the final frame in the air and not from
    // after the return. At 30 units a second for two seconds it should come close to 60.
    farthest = bullet.transform().position().z;
    s.Step();
  }
  const double flown = s.world.time() - start;
  EXPECT_GE(flown, BulletManager::kLifeTime);
  EXPECT_LE(flown, BulletManager::kLifeTime + 2.5 * kFrame);  // the return frame and rounding
  EXPECT_NEAR(farthest, BulletManager::kSpeed * BulletManager::kLifeTime, 1.0);
  EXPECT_EQ(s.pooler->Available(kBullets), kPoolSize);
  EXPECT_EQ(s.ImpactsShown(), 0);
}

// A thin target well ahead, at frame rates from a slow phone's to a fast one's: the bullet
// moves up to 3 units a frame, thirty times the wall's thickness.
struct Flight {
  float fps;
  bool monster;
};
// GoogleTest finds this function by the argument's type and prints, for example, "wall at 10 fps"
// in failure messages.
void PrintTo(const Flight& f, std::ostream* os) {
  *os << (f.monster ? "monster" : "wall") << " at " << f.fps << " fps";
}

class BulletFlightTest : public ::testing::TestWithParam<Flight> {};

TEST_P(BulletFlightTest, NeverPassesThroughItsTarget) {
  const Flight f = GetParam();
  RangeScene s;
  // Whole frames from the origin take a bullet from 12 to 15 at 10 fps, to 13 at 30 and to 12.5 at
  // 60. The wall, from 12.25 to 12.35, lies between two such positions each time, so testing the
  // end positions alone would miss it.
  constexpr float kTargetZ = 12.3f;
  EnemyController* monster = f.monster ? &s.Monster(kTargetZ) : nullptr;
  if (!f.monster) s.Wall(kTargetZ);
  BulletManager& bullet = s.Fire(true, 5);
  FlyUntilBack(s, bullet, 1.0f / f.fps);
  // Two frames of travel are allowed past the target: at 10 fps that is 12.3 + 6 = 18.3, still far
  // short of the 60 units of a free flight.
  EXPECT_LT(bullet.transform().position().z, kTargetZ + BulletManager::kSpeed * 2.0f / f.fps)
      << "the bullet stopped at the target, not far beyond it";
  EXPECT_EQ(s.ImpactsShown(), 1);
  // The wall cases have no monster. One hit of 5 takes 16 to 11, so a bullet counted twice would
  // show as 6.
  if (monster) {
    EXPECT_EQ(monster->health, 11);
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BulletFlightTest,
                         ::testing::Values(Flight{10, true}, Flight{10, false}, Flight{30, true},
                                           Flight{30, false}, Flight{60, true}, Flight{60, false}));

TEST(Bullet, ATracerShowsOnlyOnceClearOfTheCamera) {
  RangeScene s;
  engine::SceneObject& eye = s.world.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<engine::Camera>();
  // The fighter's shot leaves from the camera: end-on up close, its tracer would be a square
  // over the cross-hair.
  BulletManager& shot = s.Fire();
  const auto& tracer = *shot.gameObject().FindChild("Tracer")->GetComponent<engine::MeshRenderer>();
  EXPECT_FALSE(tracer.enabled());
  // The tracer is checked before each step, so every frame short of the clearance is covered. The
  // short run afterwards leaves it a few frames to appear.
  while (shot.transform().position().z < content::kTracerClearance) {
    EXPECT_FALSE(tracer.enabled()) << "at " << shot.transform().position().z;
    s.Step();
  }
  s.Run(0.1);
  EXPECT_TRUE(tracer.enabled()) << "clear of the camera";
  // A shot from elsewhere (a teammate's) shows from the start.
  BulletManager& aside = s.Fire(false, 8, {10.0f, 0.0f, 0.0f});
  s.Step();
  EXPECT_TRUE(
      aside.gameObject().FindChild("Tracer")->GetComponent<engine::MeshRenderer>()->enabled());
}

TEST(Bullet, TheFirstMonsterInTheWayStopsItNotTheOneBehind) {
  RangeScene s;
  EnemyController& front = s.Monster(6.0f);
  EnemyController& back = s.Monster(7.0f);
  BulletManager& bullet = s.Fire(true, 5);
  FlyUntilBack(s, bullet, 0.1f);
  EXPECT_EQ(front.health, 11);
  EXPECT_EQ(back.health, 16);
}

TEST(Bullet, WallHitLeavesAnImpactUnlessNoHitWallAndTheBulletAlwaysReturns) {
  for (bool noHitWall : {false, true}) {
    // A new scene for each round keeps the first round's impact and the flag on its pooled bullet
    // out of the second.
    RangeScene s;
    s.Wall(5.0f);
    BulletManager& bullet = s.Fire();
    bullet.isNoHitWall = noHitWall;
    // Five units take about 0.17 s, so a return within half a second was caused by the wall and
    // not by the two-second lifetime.
    EXPECT_LT(FlyUntilBack(s, bullet, kFrame), 0.5) << "noHitWall " << noHitWall;
    EXPECT_EQ(s.pooler->Available(kBullets), kPoolSize);
    EXPECT_EQ(s.ImpactsShown(), noHitWall ? 0 : 1) << "noHitWall " << noHitWall;
  }
}

TEST(Bullet, MonsterHitShowsTheHealthBarAndTheImpactStaysOneSecond) {
  RangeScene s;
  EnemyController& monster = s.Monster(5.0f);
  FlyUntilBack(s, s.Fire(true, 5), kFrame);
  EXPECT_EQ(monster.health, 11);
  EXPECT_GT(s.healthBar->alpha(), 0.9f);
  EXPECT_EQ(s.Kills(), 0);
  EXPECT_EQ(s.ImpactsShown(), 1);
  // The two runs bracket the impact's second: it is still out after 0.9 s and back in its pool
  // after 1.05 s.
  s.Run(0.9);
  EXPECT_EQ(s.ImpactsShown(), 1);
  s.Run(0.15);
  EXPECT_EQ(s.ImpactsShown(), 0);
}

TEST(Bullet, EmptyImpactPoolStillDamagesAndReturnsTheBullet) {
  RangeScene s(0);
  // Keeps the count of impacts made in line with the empty pool.
  s.kImpactsMade = 0;
  EnemyController& monster = s.Monster(5.0f);
  BulletManager& bullet = s.Fire(true, 5);
  FlyUntilBack(s, bullet, kFrame);
  EXPECT_EQ(monster.health, 11);
  EXPECT_EQ(s.pooler->Available(kBullets), kPoolSize);
  EXPECT_EQ(s.CountLog(std::string(kImpacts) + "Overload"), 1);
}

TEST(Bullet, KillIsCreditedOnceThoughSeveralBulletsReachTheMonsterInOneStep) {
  RangeScene s;
  EnemyController& monster = s.Monster(5.0f);
  // Side by side, each enough to kill: all arrive in the same physics step.
  for (float x : {-0.1f, 0.0f, 0.1f}) s.Fire(true, 20, {x, 0.0f, 0.0f});
  s.Run(0.5);
  // Health is not held at zero: it goes 16, -4, -24, -44. Only the first of these hits takes it
  // from above zero to below, and that one earns the credit.
  EXPECT_EQ(monster.health, 16 - 3 * 20);
  EXPECT_EQ(s.Kills(), 1);
  // The kill also reaches the stored preferences just once.
  EXPECT_EQ(s.Events("prefs", "KILLCOUNT_MONSTER").size(), 1u);
}

TEST(Bullet, AiBulletDamagesAndLeavesAnImpactButShowsAndCreditsNothing) {
  RangeScene s;
  EnemyController& monster = s.Monster(5.0f);
  // Twenty damage is enough to kill, so the missing credit is due to the bullet's owner and not to
  // a survivor.
  FlyUntilBack(s, s.Fire(false, 20), kFrame);
  EXPECT_EQ(monster.health, -4);
  EXPECT_EQ(s.ImpactsShown(), 1);
  EXPECT_FLOAT_EQ(s.healthBar->alpha(), 0.0f);
  EXPECT_EQ(s.Kills(), 0);
  EXPECT_FALSE(s.killDislay->activeSelf());
}

TEST(Bullet, TakenAgainItFliesAFullLifetime) {
  RangeScene s;
  BulletManager& bullet = s.Fire();
  FlyUntilBack(s, bullet, kFrame);
  // The oldest first: this one comes back after the other three.
  for (int i = 0; i < kPoolSize - 1; ++i) s.Fire();
  BulletManager& again = s.Fire();
  ASSERT_EQ(&again, &bullet);
  // No frame has run since the bullet was taken, so its lifetime, used up by the first flight,
  // must have been refilled on leaving the pool.
  EXPECT_FLOAT_EQ(again.lifeTime, BulletManager::kLifeTime);
}

}  // namespace
