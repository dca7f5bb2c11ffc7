/*
 * Builds a fighter's guns in code from one table of weapon kinds. AddWeapons walks the table and
 * hangs one inactive model per kind under the hold object, each with a combined mesh, a muzzle
 * child carrying the flash, a sound source and a WeaponManager. A kind's sizes drive both GunMesh
 * and MuzzleOffset, so the flash stays at the barrel tips when they change. Managers and animator
 * controllers are filled in table order, which keeps their indices matched.
 */
#include "content/characters/WeaponTemplates.h"

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/audio/ShotSounds.h"
#include "content/characters/CharacterAnimations.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerEventHepler.h"
#include "player/WeaponDataList.h"

namespace content {

namespace {

using engine::SceneObject;

// In the weapon pivot's frame: the right hand, a little below the shoulder and ahead of it.
const glm::vec3 kGripOffset{0.42f, -0.3f, 0.2f};
// The flash is brief enough to end before the fastest weapon's next shot.
constexpr float kFlashSeconds = 0.05f;
constexpr int kFlashParticles = 6;

}  // namespace

std::shared_ptr<const engine::Mesh> GunMesh(const WeaponKind& k) {
  using Part = engine::Mesh::Part;
  const glm::mat4 I(1.0f);
  std::vector<Part> parts;
  parts.push_back({engine::Mesh::Box(k.bodySize), I, k.bodyColor});
  // A grip under the back of the receiver, a stock behind it.
  parts.push_back({engine::Mesh::Box({k.bodySize.x * 0.8f, 0.14f, 0.07f}),
                   glm::translate(I, {0.0f, -k.bodySize.y * 0.5f - 0.06f, -k.bodySize.z * 0.25f}),
                   k.trimColor});
  // Half of the stock's 0.18 depth is 0.09, so its front face meets the receiver's back face at
  // any body length.
  parts.push_back({engine::Mesh::Box({k.bodySize.x * 0.7f, k.bodySize.y * 0.8f, 0.18f}),
                   glm::translate(I, {0.0f, -0.01f, -k.bodySize.z * 0.5f - 0.09f}), k.trimColor});
  // A quarter turn about X carries the Y axis onto Z, the way the gun points. It is applied before
  // the translation below, so it does not swing the barrel's position.
  const glm::mat4 alongZ = glm::rotate(I, glm::radians(90.0f), glm::vec3(1, 0, 0));
  const float spread = k.barrelRadius * 2.2f;
  for (int b = 0; b < k.barrels; ++b) {
    // Centres the row of barrels on the gun: one barrel sits at 0, two at plus and minus half the
    // spread, three at -spread, 0 and +spread. With centres 2.2 radii apart, neighbours keep a gap
    // of 0.2 radius.
    const float x = (b - (k.barrels - 1) * 0.5f) * spread;
    const glm::vec3 at{x, k.bodySize.y * 0.15f, k.bodySize.z * 0.5f + k.barrelLength * 0.5f};
    parts.push_back({engine::Mesh::Cylinder(k.barrelRadius, k.barrelLength, 12),
                     glm::translate(I, at) * alongZ, k.trimColor});
  }
  return engine::Mesh::Combine(parts);
}

engine::ParticleSystem& AddMuzzleFlash(SceneObject& muzzle, const WeaponKind& k) {
  auto& flash = muzzle.AddComponent<engine::ParticleSystem>();
  flash.playOnAwake = false;
  flash.duration = kFlashSeconds;
  flash.startLifetime = kFlashSeconds;
  flash.startSpeed = 1.5f;
  flash.startSpeedSpread = 0.5f;
  flash.startSize = k.flashSize;
  flash.endSizeScale = 0.4f;
  flash.startColor = k.flashColor;
  // Same hue with no alpha, so the flash fades out without shifting colour.
  flash.endColor = {k.flashColor.x, k.flashColor.y, k.flashColor.z, 0.0f};
  flash.rateOverTime = 0.0f;
  // With no steady rate, all particles come from this one burst at time zero, and the cap below is
  // just large enough for it.
  flash.bursts = {{0.0f, kFlashParticles}};
  flash.coneAngle = 30.0f;
  flash.maxParticles = kFlashParticles;
  return flash;
}

// Must follow the barrel placement in GunMesh: same height, and 0.02 beyond the barrel ends. For
// the first kind that is y 0.0195 and z 0.275 + 0.38 + 0.02 = 0.675.
glm::vec3 MuzzleOffset(const WeaponKind& k) {
  return {0.0f, k.bodySize.y * 0.15f, k.bodySize.z * 0.5f + k.barrelLength + 0.02f};
}

namespace {

WeaponManager& AddWeapon(SceneObject& hold, const WeaponKind& k) {
  SceneObject& model = hold.CreateChild(k.name);
  model.transform().SetLocalPosition(kGripOffset);
  engine::Material metal;
  metal.color = glm::vec4(1.0f);  // the parts carry their own colours
  model.AddComponent<engine::MeshRenderer>(GunMesh(k), metal);

  SceneObject& muzzle = model.CreateChild("crossWeapon");
  muzzle.transform().SetLocalPosition(MuzzleOffset(k));

  auto& sound = model.AddComponent<engine::AudioSource>();
  sound.clip = ShotClip(k.type);

  auto& weapon = model.AddComponent<WeaponManager>();
  weapon.crossWeapon = &muzzle;
  weapon.fxMuzzle = &AddMuzzleFlash(muzzle, k);
  // The cast carries the number over unchanged, so the two enums must agree in value.
  weapon.bulletEnumTags = static_cast<BulletEnumTags>(k.bullet);
  weapon.weaponDame = k.damage;
  weapon.layerMask = kAimLayers;
  // Switched off only after every part is attached and wired; a weapon stays hidden until
  // something activates its model.
  model.SetActive(false);
  return weapon;
}

}  // namespace

// Built on the first call and kept until the program ends, so references into it stay valid.
// Reordering the entries also reorders both lists AddWeapons fills.
const std::array<WeaponKind, 4>& WeaponKinds() {
  // Rifle: the all-rounder. Carbine: slower, harder hits. Shotgun: slow and crushing. Heavy
  // gun: a stream of light rounds that needs the ammunition to match.
  static const std::array<WeaponKind, 4> kinds{{
      {WeaponType::WEAPON_01,
       "WEAPON_01",
       8,
       0.2f,
       ShotKind::Weapon01,
       {0.09f, 0.13f, 0.55f},
       0.38f,
       0.024f,
       1,
       {0.36f, 0.4f, 0.34f, 1.0f},
       {0.14f, 0.14f, 0.15f, 1.0f},
       {1.0f, 0.9f, 0.5f, 1.0f},
       0.22f},
      {WeaponType::WEAPON_02,
       "WEAPON_02",
       12,
       0.3f,
       ShotKind::Weapon01,
       {0.09f, 0.14f, 0.4f},
       0.22f,
       0.028f,
       1,
       {0.55f, 0.45f, 0.3f, 1.0f},
       {0.2f, 0.16f, 0.12f, 1.0f},
       {1.0f, 0.85f, 0.45f, 1.0f},
       0.2f},
      {WeaponType::WEAPON_03,
       "WEAPON_03",
       30,
       0.6f,
       ShotKind::Weapon03,
       {0.12f, 0.15f, 0.46f},
       0.52f,
       0.032f,
       2,
       {0.5f, 0.28f, 0.14f, 1.0f},
       {0.18f, 0.18f, 0.2f, 1.0f},
       {1.0f, 0.6f, 0.2f, 1.0f},
       0.36f},
      {WeaponType::WEAPON_04,
       "WEAPON_04",
       10,
       0.1f,
       ShotKind::Weapon04,
       {0.18f, 0.2f, 0.62f},
       0.44f,
       0.026f,
       3,
       {0.3f, 0.4f, 0.55f, 1.0f},
       {0.14f, 0.17f, 0.22f, 1.0f},
       {0.7f, 0.85f, 1.0f, 1.0f},
       0.26f},
  }};
  return kinds;
}

WeaponDataList& AddWeapons(SceneObject& root, SceneObject& hold, SceneObject& body) {
  auto& list = root.AddComponent<WeaponDataList>();
  list.weaponType = kStartWeapon;
  // Looked up, not added: the body needs its Animator before this call.
  list.player = body.GetComponent<engine::Animator>();
  list.playerEventHepler = &body.AddComponent<PlayerEventHepler>();
  // Made once, on the first call, and shared by every fighter armed later; each controller is
  // built for its own kind's shot time.
  static const auto controllers = [] {
    std::vector<std::shared_ptr<const engine::AnimatorController>> made;
    for (const WeaponKind& k : WeaponKinds())
      made.push_back(FighterAnimatorController(k.shotSeconds));
    return made;
  }();
  for (const WeaponKind& k : WeaponKinds()) list.weaponManagers.push_back(&AddWeapon(hold, k));
  list.animatorWeapons = controllers;
  return list;
}

}  // namespace content
