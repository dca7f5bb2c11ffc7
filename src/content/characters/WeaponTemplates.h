#pragma once
// The human fighter's four weapons: what each one deals and how fast it fires, its bullet
// kind, its look, its shot sound and muzzle flash, and the set-up that hangs all four under the
// fighter's weapon pivot with the weapon list and the shooting relay.

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "content/battle/ShotTemplates.h"
#include "player/WeaponManager.h"
#include "player/WeaponType.h"

namespace engine {
class Mesh;
class ParticleSystem;
class SceneObject;
}  // namespace engine
class WeaponDataList;

namespace content {

// The aim ray also passes through the bullets' own layer: with every other layer in the mask,
// the ray from the camera would meet the bullet just fired and stop the shooting.
inline constexpr int kAimLayers = WeaponManager::kAimLayers & ~(1 << kBulletLayer);

struct WeaponKind {
  WeaponType type;
  const char* name;   // the model object's name
  int damage;         // per bullet, before the fighter's bonus
  float shotSeconds;  // one shot per loop of the shooting clip at "IncreaseSpeed" 1
  ShotKind bullet;
  // The look: a gun of boxes and a barrel, in the hands' frame (+Z along the barrel).
  glm::vec3 bodySize;  // the receiver
  float barrelLength;
  float barrelRadius;
  int barrels;  // side by side
  glm::vec4 bodyColor;
  glm::vec4 trimColor;
  glm::vec4 flashColor;
  float flashSize;  // world units
};

// Indexed by WeaponType. The monsters of the first waves have 16 health: two rifle rounds.
const std::array<WeaponKind, 4>& WeaponKinds();

// A weapon's model (the teammates carry the same guns), where its muzzle sits on it, and its
// muzzle flash added to the muzzle's object.
std::shared_ptr<const engine::Mesh> GunMesh(const WeaponKind& kind);
glm::vec3 MuzzleOffset(const WeaponKind& kind);
engine::ParticleSystem& AddMuzzleFlash(engine::SceneObject& muzzle, const WeaponKind& kind);

// The weapon the fighter starts with.
inline constexpr WeaponType kStartWeapon = WeaponType::WEAPON_01;

// Hangs the four weapon models under hold (only the equipped one shown), puts the shooting
// relay on the animated body and the weapon list on root, and gives the list each weapon's
// own animation controller.
WeaponDataList& AddWeapons(engine::SceneObject& root, engine::SceneObject& hold,
                           engine::SceneObject& body);

}  // namespace content
