#include "player/WeaponManager.h"

#include <algorithm>
#include <string_view>

#include "match/DataManager.h"
#include "match/ObjectPooler.h"
#include "match/SoundManager.h"
#include "match/UIManager.h"
#include "monsters/OutlineManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "player/BulletManager.h"
#include "player/PlayerController.h"
#include "shop/WaveSummary.h"

namespace {

// The centre of the view, in viewport units.
const glm::vec2 kViewCentre{0.5f, 0.5f};
// The animation state whose loop raises the shots.
constexpr std::string_view kShootState = "Shoot";
// Rounding between the animation's clock and the game's (seconds): far under a frame.
constexpr double kClockSlack = 1e-4;

}  // namespace

void WeaponManager::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
}

void WeaponManager::Start() {
  playerController = GetComponentInParent<PlayerController>();
  if (!playerController) return;
  if (UIManager::ins) UIManager::ins->UpdateBullet(playerController->bulletCurrent);
  playerController->dameWeapon = weaponDame;
}

void WeaponManager::Update() {
  if (!playerController) return;
  const PlayerController& pc = *playerController;
  if (!pc.isDeath && (pc.bulletCurrent >= 1 || pc.isInfinityBullet)) {
    AimCheck();
    FireHeldShot();
    return;
  }
  heldShot_ = false;
  OutOfAmmo();
}

void WeaponManager::AimCheck() {
  engine::Camera* view = engine::Camera::main();
  if (!view) return;
  engine::RaycastHit hit;
  // The open sky: keep doing what the last look decided, so a shot over a monster's head
  // does not stop the burst.
  if (!engine::Physics::Raycast(view->ViewportPointToRay(kViewCentre), kAimRange, layerMask, hit)) {
    Highlight(nullptr);
    return;
  }
  PlayerController& pc = *playerController;
  engine::SceneObject* seen = hit.collider ? &hit.collider->gameObject() : nullptr;
  const bool monster = seen && seen->CompareTag("Enemy");
  SetShooting(pc.animator.get(), monster, monster && pc.isRun);
  Highlight(monster ? seen->GetComponentInParent<OutlineManager>() : nullptr);
}

void WeaponManager::SetShooting(engine::Animator* animator, bool shoot, bool runShoot) {
  // Most frames the aim meets what it met before.
  if (animator) shooting_.Set(*animator, {shoot, runShoot});
}

void WeaponManager::Highlight(OutlineManager* monster) {
  if (outlined_.get() == monster) return;
  if (outlined_) outlined_->Deactive();
  outlined_ = monster;
  if (monster) monster->Active();
}

void WeaponManager::OnDisable() {
  // A weapon put away outlines nothing and keeps no shot back for later.
  Highlight(nullptr);
  heldShot_ = false;
}

void WeaponManager::OutOfAmmo() {
  Highlight(nullptr);
  PlayerController& pc = *playerController;
  if (pc.animator) pc.animator->SetBool("Shoot", false);
  if (!UIManager::ins) return;
  UIManager& ui = *UIManager::ins;
  if (pc.bulletCurrent <= 0 && ui.warningBullet) ui.warningBullet->SetActive(true);
  // Nothing hides the button again in a battle, so its sound plays once.
  if (!ui.addAmmo || ui.addAmmo->gameObject().activeSelf() || pc.isDeath) return;
  if (SoundManager::ins) SoundManager::ins->OnSoundPlay(kOfferSound);
  ui.addAmmo->gameObject().SetActive(true);
}

void WeaponManager::Event_Shooting() {
  if (!playerController) return;
  if (!ShotDue()) {
    heldShot_ = true;
    return;
  }
  Fire();
}

void WeaponManager::FireHeldShot() {
  if (!heldShot_) return;
  const engine::Animator* animator = playerController->animator.get();
  if (!animator || !animator->GetBool("Shoot")) {
    heldShot_ = false;
    return;
  }
  if (!ShotDue()) return;
  heldShot_ = false;
  Fire();
}

bool WeaponManager::ShotDue() const {
  // The loop's own shots fall on whole frames, up to a frame before their exact time: the
  // frame that reaches a shot's time raises it.
  const double now = engine::Engine::Current()->time();
  return now + engine::Time::deltaTime() + kClockSlack > nextShotAt_;
}

double WeaponManager::ShotInterval() const {
  const engine::Animator* animator = playerController->animator.get();
  const auto* controller = animator ? animator->runtimeAnimatorController().get() : nullptr;
  if (!controller) return 0.0;
  for (const engine::AnimatorState& state : controller->states()) {
    if (state.name != kShootState || !state.motion) continue;
    float speed = state.speed * animator->speed;
    if (!state.speedParameter.empty()) speed *= animator->GetFloat(state.speedParameter);
    const double length = state.motion->length();
    return speed > 0.0f ? length / speed : length;
  }
  return 0.0;
}

void WeaponManager::Fire() {
  // On time, the next shot keeps the loop's beat; late (the aim came back to a monster), the
  // beat starts again from this shot.
  const double now = engine::Engine::Current()->time();
  nextShotAt_ = std::max(now, nextShotAt_) + ShotInterval();
  PlayerController& pc = *playerController;
  int left = pc.bulletCurrent;
  if (!pc.isInfinityBullet) pc.bulletCurrent = --left;
  if (left < 0) pc.bulletCurrent = left = 0;
  if (UIManager::ins) UIManager::ins->UpdateBullet(left);
  if (fxMuzzle) fxMuzzle->Play();
  PlayShotSound();
  WaveSummary::Shot();

  engine::Camera* view = engine::Camera::main();
  if (!view || !ObjectPooler::ins) return;
  const engine::Transform& from = view->transform();
  engine::SceneObject* bullet =
      ObjectPooler::ins->SpawnFormPool(PoolTag(bulletEnumTags), from.position(), from.rotation());
  BulletManager* flight = bullet ? bullet->GetComponent<BulletManager>() : nullptr;
  if (!flight) return;
  flight->isPlayer = true;
  flight->dame = weaponDame + pc.playerDame;
}

void WeaponManager::PlayShotSound() {
  if (!audioSource || !DataManager::IsSwitchOn(DataManager::GET_SOUNDFX())) return;
  audioSource->pitch = engine::RandomRange(kPitchLow, kPitchHigh);
  audioSource->Play();
}

void WeaponManager::AddAmmo(int value) {
  if (!playerController) return;
  playerController->bulletCurrent += value;
  if (UIManager::ins) UIManager::ins->UpdateBullet(playerController->bulletCurrent);
}
