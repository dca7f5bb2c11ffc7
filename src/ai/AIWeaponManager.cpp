/*
 * Turns animation events into shots, with isShooting as the gate between them. Event_Shooting
 * closes the gate after the flash, sound and bullet; Update runs delayShot down, then reopens it
 * and refills the delay.
 */
#include "ai/AIWeaponManager.h"

#include "ai/AIPlayerManager.h"
#include "match/DataManager.h"
#include "match/ObjectPooler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "player/BulletManager.h"

void AIWeaponManager::Awake() {
  aIPlayerManager = GetComponentInParent<AIPlayerManager>();
  audioSource = GetComponent<engine::AudioSource>();
}

void AIWeaponManager::Update() {
  if (!isShooting) return;
  // The gate opens in the frame after the delay runs out: with 0.25 s frames, four of them bring
  // 1.0 to 0 and the fifth clears isShooting.
  if (delayShot > 0.0f) {
    delayShot -= engine::Time::deltaTime();
    return;
  }
  isShooting = false;
  delayShot = kShotDelay;
}

void AIWeaponManager::Event_Shooting() {
  if (isShooting) return;
  if (fxMuzzle) fxMuzzle->Play();
  PlaySound();
  FireBullet();
  // Waits even when the pool had no bullet: the flash and the sound were the shot.
  isShooting = true;
}

void AIWeaponManager::PlaySound() {
  if (!audioSource || !DataManager::IsSwitchOn(DataManager::GET_SOUNDFX())) return;
  audioSource->pitch = engine::RandomRange(kPitchLow, kPitchHigh);
  audioSource->Play();
}

void AIWeaponManager::FireBullet() {
  if (!ObjectPooler::ins || !crossWeapon) return;
  const engine::Transform& muzzle = crossWeapon->transform();
  engine::SceneObject* bullet = ObjectPooler::ins->SpawnFormPool(
      PoolTag(bulletEnumTags), muzzle.position(), muzzle.rotation());
  BulletManager* flight = bullet ? bullet->GetComponent<BulletManager>() : nullptr;
  if (!flight) return;
  // Pooled bullets are reused, so owner and damage are written at every shot; weaponDame 5 with a
  // bonus of 3 gives 8.
  flight->isPlayer = false;
  flight->aIId = aIPlayerManager ? aIPlayerManager->idAI : 0;
  flight->dame = (aIPlayerManager ? aIPlayerManager->aiPlayerDame : 0) + weaponDame;
}
