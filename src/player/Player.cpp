/*
 * Applies changes to a fighter's stats and passes those with a visible side on to the animator or
 * the display.
 */
#include "player/Player.h"

#include "match/UIManager.h"
#include "platform/animation/Animator.h"
#include "player/IWeaponDataList.h"

void Player::Awake() {
  healthPlayer = healthPlayerMax;
}

void Player::GetDame(int dame) {
  // Nothing stops at zero: a hit of 30 at 20 health leaves -10.
  healthPlayer -= dame;
}

void Player::OnDeath() {
  isDeath = true;
  if (animator) animator->SetBool("Death", true);
}

void Player::AddHeath(int value) {
  healthPlayer += value;
  if (UIManager::ins) UIManager::ins->UpdateHealthPlayer(healthPlayer);
}

void Player::AddSpeed(float speedValue) {
  speed += speedValue;
}

void Player::AddDame(int dameValue) {
  playerDame += dameValue;
}

void Player::AddAtkSpeed(float atkspeed) {
  // A running sum, not a replacement: 1.0 plus 0.2 sends 1.2 to the animator.
  atkSpeed += atkspeed;
  if (animator) animator->SetFloat("IncreaseSpeed", atkSpeed);
}

void Player::ChangeGun(WeaponType weaponType) {
  if (auto* weapons = GetComponent<IWeaponDataList>()) weapons->InitWeapon(weaponType);
}
