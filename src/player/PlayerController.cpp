#include "player/PlayerController.h"

#include <algorithm>

#include "match/DataManager.h"
#include "match/IAdvertGlue.h"
#include "match/RandomPoint.h"
#include "match/SoundManager.h"
#include "match/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "player/TouchDragArea.h"
#include "shop/WaveSummary.h"

engine::Ref<PlayerController> PlayerController::ins;

namespace {

const glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
const glm::vec3 kWorldRight{1.0f, 0.0f, 0.0f};

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void PlaySound(int soundNumber) {
  if (SoundManager::ins) SoundManager::ins->OnSoundPlay(soundNumber);
}

engine::AudioSource* Music() {
  return SoundManager::ins ? SoundManager::ins->musicSource.get() : nullptr;
}

}  // namespace

float PlayerController::AppliedPitch(float accumulatedPitch) {
  return std::clamp(accumulatedPitch, -kPitchLimit, kPitchLimit);
}

void PlayerController::Awake() {
  // Replaces the base's creation step: health stays at the constructor value until Start.
  ins = this;
  rb = GetComponent<engine::Rigidbody>();
}

void PlayerController::Start() {
  PlaceAtSpawnPoint();
  InitStatsPlayer();
  ShowHealth();
}

void PlayerController::FixedUpdate() {
  if (isDeath) return;
  Move();
}

void PlayerController::Update() {
  if (!isDeath) MoveCamera();
  if (healthPlayer <= 0 && !isDeath) OnDeath();
}

void PlayerController::InitStatsPlayer() {
  firstSpeed = speed;
  healthPlayer = healthPlayerMax;
}

glm::vec2 PlayerController::MoveInput() const {
  if (!isMoveByKey && leftJoyStick) return leftJoyStick->Direction();
  const engine::Input& input = engine::Input::Current();
  return {input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
}

void PlayerController::Move() {
  if (!rb) return;
  const glm::vec2 input = MoveInput();
  const glm::vec3 direction =
      engine::AngleAxis(cameraAngleX, kWorldUp) * glm::vec3(input.x, 0.0f, input.y);
  const float fall = rb->velocity().y;
  rb->SetVelocity({direction.x * speed, fall, direction.z * speed});
  // Measured on all three axes: a fighter falling fast counts as running.
  isRun = glm::length(rb->velocity()) > kRunSpeedThreshold;
  if (animator) animator->SetBool("Run_FWD", isRun);
}

void PlayerController::MoveCamera() {
  const glm::vec2 drag = fixedTouchField ? fixedTouchField->TouchDist : glm::vec2(0.0f);
  cameraAngleX += drag.x * moveScreenSpeed;
  // Held within the limit, not only applied so: past it, the first drag back moves the view.
  cameraAngleY = AppliedPitch(cameraAngleY - drag.y * moveScreenSpeed);
  const glm::quat yaw = engine::AngleAxis(cameraAngleX, kWorldUp);
  const glm::quat pitch = engine::AngleAxis(cameraAngleY, kWorldRight);
  if (weaponHold) {
    engine::Transform& hold = weaponHold->transform();
    const float fraction = std::min(1.0f, engine::Time::deltaTime() * kWeaponHoldTurnRate);
    hold.SetRotation(glm::slerp(hold.rotation(), yaw * pitch, fraction));
  }
  transform().SetRotation(yaw);
}

void PlayerController::GetDame(int dame) {
  if (isImmotal) return;
  healthPlayer -= dame;
  WaveSummary::DamageTaken(dame);
  if (UIManager::ins && UIManager::ins->redView) UIManager::ins->redView->SetAlpha(1.0f);
  ShowHealth();
  Flinch();
}

void PlayerController::Flinch() {
  // Controllers without a flinch (a weapon's own) simply have no hit pose.
  if (!animator || !animator->HasParameter("GetHit")) return;
  // The trigger waits until a transition takes it: set during a shot or after death it would
  // jerk the fighter long after the hit, even after the revive.
  if (isDeath || (animator->HasParameter("Shoot") && animator->GetBool("Shoot"))) return;
  animator->SetTrigger("GetHit");
}

void PlayerController::OnDeath() {
  Player::OnDeath();
  // The killing hit's flinch never plays: the fall replaces it.
  if (animator && animator->HasParameter("GetHit")) animator->ResetTrigger("GetHit");
  Show(playerCam, false);
  Show(deathCam, true);
  if (UIManager::ins) UIManager::ins->Set_PlayerCount(-1);
  StartCoroutine(Delay_Revive());
}

engine::Routine PlayerController::Delay_Revive() {
  if (engine::AudioSource* music = Music()) music->Stop();
  PlaySound(kDeathSound);
  co_await engine::WaitForSeconds{kReviveDelay};
  if (IAdvertGlue::ins && IAdvertGlue::ins->playCount > kInterstitialAfterPlays && UIManager::ins)
    UIManager::ins->ShowInterAdAfterCountdown();
  if (UIManager::ins) Show(UIManager::ins->revivePanel, true);
}

void PlayerController::OnRevive() {
  PlaceAtSpawnPoint();
  healthPlayer = healthPlayerMax;
  ShowHealth();
  Show(deathCam, false);
  Show(playerCam, true);
  if (animator) animator->SetBool("Death", false);
  isDeath = false;
  if (UIManager::ins) {
    UIManager::ins->Set_PlayerCount(1);
    UIManager::ins->isRevive = false;
    UIManager::ins->CheckStatusLevel();
  }
  PlaySound(kReviveSound);
  // Music the player switched off stays off: the revive is no reason to override the setting.
  engine::AudioSource* music = Music();
  if (music && DataManager::IsSwitchOn(DataManager::GET_BGM())) music->Play();
  StartCoroutine(Immotal(kReviveImmortality));
}

engine::Routine PlayerController::Immotal(float time) {
  Show(immotalFx, true);
  isImmotal = true;
  co_await engine::WaitForSeconds{time};
  isImmotal = false;
  Show(immotalFx, false);
}

void PlayerController::AddAmmo(int ammoValue) {
  if (UIManager::ins) Show(UIManager::ins->warningBullet, false);
  bulletCurrent += ammoValue;
  if (UIManager::ins) UIManager::ins->UpdateBullet(bulletCurrent);
}

void PlayerController::PlaceAtSpawnPoint() {
  if (!RandomPoint::ins) return;
  // An empty spawn set is logged by RandomPoint; the fighter then stays where it stands.
  if (engine::Transform* point = RandomPoint::ins->GetRandomPlayerPos())
    transform().SetPosition(point->position());
}

void PlayerController::ShowHealth() const {
  if (UIManager::ins) UIManager::ins->UpdateHealthPlayer(healthPlayer);
}
