#pragma once
// One of an AI fighter's weapon models: each shot event of the shooting animation fires a
// bullet from the muzzle along its facing, with flash and sound, at most once a second.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/BulletEnumTags.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SceneObject;
}  // namespace engine
class AIPlayerManager;

class AIWeaponManager : public engine::Behaviour {
 public:
  static constexpr float kShotDelay = 1.0f;  // seconds between two shots at the least
  // The shot sound's pitch is drawn from this range, both ends included.
  static constexpr float kPitchLow = 1.0f;
  static constexpr float kPitchHigh = 1.1f;

  engine::Ref<engine::SceneObject> crossWeapon;  // the muzzle: bullets start here, facing its way
  engine::Ref<engine::ParticleSystem> fxMuzzle;
  BulletEnumTags bulletEnumTags = BulletEnumTags::WEAPON_01_Bullet;
  engine::Ref<AIPlayerManager> aIPlayerManager;  // the owner; found on creation
  int weaponDame = 5;                            // per bullet, before the fighter's bonus
  float delayShot = kShotDelay;                  // seconds left until it may fire again
  bool isShooting = false;                       // from a shot until it may fire again
  engine::Ref<engine::AudioSource> audioSource;  // the shot sound; found on creation

  // Fires unless still waiting; events that come while it waits are dropped.
  void Event_Shooting();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void PlaySound();
  void FireBullet();
};
