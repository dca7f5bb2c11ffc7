#pragma once
// One of the human fighter's weapon models. Every frame it decides whether the fighter should
// be shooting: a monster under the cross-hair sets "Shoot", a wall or the floor clears it, the
// open sky leaves it as it was; out of ammunition it stops, shows the warning and, the first
// time, offers the ammunition button with its sound. Each "Event_Shooting" of the shooting
// animation fires one bullet from the main camera along its view, never sooner after the last
// than one loop of that animation: an aim that flickers on a monster's edge re-enters the loop
// again and again, and each entry's shot waits out what is left of the interval. The monster
// under the cross-hair is outlined while the fighter can shoot at it.

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorBools.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/BulletEnumTags.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SceneObject;
}  // namespace engine
class OutlineManager;
class PlayerController;

class WeaponManager : public engine::Behaviour {
 public:
  static constexpr float kAimRange = 30.0f;  // world units
  // Every layer but 2 (the fighters' own bodies, ragdolls) and 3 (sight volumes).
  static constexpr int kAimLayers = -13;
  static constexpr int kOfferSound = 7;  // sound index: the ammunition button appears
  // The shot sound's pitch is drawn from this range, both ends included, so a burst of shots
  // does not drone.
  static constexpr float kPitchLow = 1.0f;
  static constexpr float kPitchHigh = 1.1f;

  engine::Ref<engine::SceneObject> crossWeapon;  // the muzzle point; shots start at the camera
  engine::Ref<engine::ParticleSystem> fxMuzzle;  // played at each shot
  BulletEnumTags bulletEnumTags = BulletEnumTags::WEAPON_01_Bullet;
  engine::Ref<engine::AudioSource> audioSource;    // the shot sound; found on creation
  engine::Ref<PlayerController> playerController;  // found on the first frame
  int weaponDame = 5;                              // per bullet, before the fighter's bonus
  int layerMask = kAimLayers;                      // what the aim ray meets

  void Event_Shooting();
  // Ammunition without touching the warning.
  void AddAmmo(int value);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void AimCheck();
  void SetShooting(engine::Animator* animator, bool shoot, bool runShoot);
  // Outlines this monster (none: no monster) and takes the outline off the one before.
  void Highlight(OutlineManager* monster);
  void OutOfAmmo();
  void Fire();
  // A shot held back from early in the loop goes once its time comes, unless the shooting
  // stopped meanwhile.
  void FireHeldShot();
  bool ShotDue() const;
  // Seconds of one loop of the shooting animation at the present speeds: the time between two
  // shots.
  double ShotInterval() const;
  void PlayShotSound();

  // Set on the fighter's animator whenever the aim meets something.
  engine::AnimatorBools<2> shooting_{"Shoot", "RunShoot"};
  engine::Ref<OutlineManager> outlined_;
  double nextShotAt_ = -1.0e9;  // game time (seconds) from which the next shot may go
  bool heldShot_ = false;
};
