/*
 * Builds the pooled bullets and impact effects from code, one template per ShotKind. A prefab
 * pairs a pool tag with a function that builds the object, and LookOf supplies the colours and
 * spark count, so a bullet and its impact match. The kind is cast straight to the bullet and
 * impact enums, which ties their values together. Objects of both sorts go on the bullet layer,
 * whose collisions are filtered by SetBulletLayerCollisions.
 */
#include "content/battle/ShotTemplates.h"

#include <memory>

#include "content/battle/TracerReveal.h"
#include "content/characters/HumanFighterTemplate.h"
#include "content/characters/MonsterRagdollTemplate.h"
#include "content/characters/MonsterTemplate.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/BulletManager.h"
#include "player/ImpactManager.h"

namespace content {

namespace {

using engine::SceneObject;

struct ShotLook {
  glm::vec4 tracer;
  glm::vec3 glow;
  glm::vec4 spark;
  int sparks;  // particles in one impact burst
};

// Rifle yellow, shotgun orange, heavy-gun blue-white: the kinds read apart in a crowd.
ShotLook LookOf(ShotKind kind) {
  // A value outside the three kinds falls to the rifle look, so every call returns a complete
  // ShotLook.
  switch (kind) {
    case ShotKind::Weapon03:
      return {{1.0f, 0.6f, 0.2f, 1.0f}, {0.9f, 0.4f, 0.1f}, {1.0f, 0.5f, 0.15f, 1.0f}, 10};
    case ShotKind::Weapon04:
      return {{0.7f, 0.85f, 1.0f, 1.0f}, {0.4f, 0.6f, 1.0f}, {0.75f, 0.85f, 1.0f, 1.0f}, 16};
    case ShotKind::Weapon01:
    default:
      return {{1.0f, 0.95f, 0.5f, 1.0f}, {0.9f, 0.8f, 0.3f}, {1.0f, 0.9f, 0.5f, 1.0f}, 8};
  }
}

std::unique_ptr<SceneObject> BuildBullet(ShotKind kind) {
  auto bullet = SceneObject::Make(BulletPoolTag(kind));
  // Moved by its own flight; swept so that at 30 units a second it never skips a thin monster.
  auto& body = bullet->AddComponent<engine::Rigidbody>();
  body.SetKinematic(true);
  body.SetUseGravity(false);
  // For scale, at 60 steps a second a bullet covers 0.5 units per step, about three times the
  // ball's 0.16 diameter, so separate position checks would leave gaps.
  body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  bullet->AddComponent<engine::SphereCollider>().SetRadius(kBulletRadius);
  auto& flight = bullet->AddComponent<BulletManager>();
  // The casts go by value, not by name: Weapon03 is 1 and Weapon04 is 2. Reordering one enum alone
  // would give bullets the wrong impact and tag.
  flight.bulletEnumTags = static_cast<BulletEnumTags>(kind);
  flight.impactEnumTags = static_cast<ImpactEnumTags>(kind);

  const ShotLook look = LookOf(kind);
  engine::Material tracer;
  tracer.color = look.tracer;
  tracer.emissive = look.glow;
  tracer.unlit = true;
  SceneObject& streak = bullet->CreateChild("Tracer");
  // The streak trails behind the ball, so it reads as the path just flown.
  streak.transform().SetLocalPosition({0.0f, 0.0f, -kTracerLength * 0.5f});
  // The streak is 0.048 units thick and 0.6 long. Set back by half its length, it runs from the
  // ball's centre to 0.6 behind it.
  streak.AddComponent<engine::MeshRenderer>(
      engine::Mesh::Box({kBulletRadius * 0.6f, kBulletRadius * 0.6f, kTracerLength}), tracer);
  streak.AddComponent<TracerReveal>();
  // Done after the tracer child exists, so the child gets the layer too.
  bullet->SetLayerRecursively(kBulletLayer);
  return bullet;
}

std::unique_ptr<SceneObject> BuildImpact(ShotKind kind) {
  auto impact = SceneObject::Make(ImpactPoolTag(kind));
  const ShotLook look = LookOf(kind);
  auto& sparks = impact->AddComponent<engine::ParticleSystem>();
  sparks.duration = kSparkSeconds;
  sparks.startLifetime = kSparkSeconds;
  sparks.startSpeed = 4.0f;
  sparks.startSpeedSpread = 2.0f;
  sparks.startSize = 0.08f;
  sparks.endSizeScale = 0.3f;
  sparks.startColor = look.spark;
  // The same colour with zero alpha, so sparks fade out without changing hue.
  sparks.endColor = {look.spark.x, look.spark.y, look.spark.z, 0.0f};
  sparks.gravityModifier = 1.0f;
  sparks.rateOverTime = 0.0f;
  sparks.bursts = {{0.0f, look.sparks}};
  // Sprays back out of the surface, against the bullet's flight.
  sparks.coneAngle = 70.0f;
  // Just room for the single burst at time zero, for example 16 for Weapon04; a lower limit would
  // cut the burst short.
  sparks.maxParticles = look.sparks;
  impact->AddComponent<ImpactManager>().impactEnumTags = static_cast<ImpactEnumTags>(kind);
  impact->SetLayerRecursively(kBulletLayer);
  return impact;
}

}  // namespace

const char* BulletPoolTag(ShotKind kind) {
  return PoolTag(static_cast<BulletEnumTags>(kind));
}

const char* ImpactPoolTag(ShotKind kind) {
  return PoolTag(static_cast<ImpactEnumTags>(kind));
}

engine::Prefab BulletPrefab(ShotKind kind) {
  // The kind is captured by value, since the builder may run long after this call has returned.
  return engine::Prefab(BulletPoolTag(kind), [kind] { return BuildBullet(kind); });
}

engine::Prefab ImpactPrefab(ShotKind kind) {
  return engine::Prefab(ImpactPoolTag(kind), [kind] { return BuildImpact(kind); });
}

// Switches off just these four pairs; bullets keep their collisions with other layers. The setting
// belongs to the physics layers, not to a bullet, so it covers bullets built before or after the
// call.
void SetBulletLayerCollisions() {
  engine::Physics::IgnoreLayerCollision(kBulletLayer, kFighterLayer);
  engine::Physics::IgnoreLayerCollision(kBulletLayer, kRagdollLayer);
  engine::Physics::IgnoreLayerCollision(kBulletLayer, kSightLayer);
  engine::Physics::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
}

}  // namespace content
