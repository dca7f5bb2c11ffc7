#include "content/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ai/AIPlayerManager.h"
#include "content/battle/ShotTemplates.h"
#include "content/battle/TouchControls.h"
#include "content/characters/HumanFighterTemplate.h"
#include "content/characters/MonsterTemplate.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetLocator.h"
#include "player/PlayerController.h"
#include "player/WeaponManager.h"
#include "services/AdmobManager.h"
#include "shop/BuffDisplay.h"
#include "shop/BuffId.h"
#include "shop/ShopManager.h"

namespace content {

namespace {

constexpr engine::KeyCode kKeys[AutoPilot::kKeyCount] = {engine::KeyCode::W, engine::KeyCode::A,
                                                         engine::KeyCode::S, engine::KeyCode::D};
constexpr const char* kClaimButton = "btnClaim";
// Screens with one way on, as a player meets them: an advert's close button, the home screen's
// main button, the revive offer's skip, the results' free collection.
constexpr const char* kCloseAdvert = "closeAdvert";
constexpr const char* kWayOnButtons[] = {kCloseAdvert, "sellectBtn", "skip", "collectFreeBtn"};
// The rewarded advert's caption while its reward is still to come ("Reward in 3 s; ...").
constexpr const char* kAdvertCaption = "advertCaption";
constexpr std::string_view kRewardComing = "Reward in";
constexpr const char* kAmmoButton = "addAmmo";
constexpr int kOfferCount = 2;
constexpr const char* kTeamButton = "addTeam";
constexpr const char* kResumeButton = "resumeBtn";

std::vector<glm::vec3> MonsterPositions() {
  std::vector<glm::vec3> out;
  if (!TargetManager::ins || !TargetManager::ins->monster) return out;
  for (const auto& monster : TargetManager::ins->monster->children())
    if (monster->activeInHierarchy()) out.push_back(monster->transform().position());
  return out;
}

int TeammatesAlive() {
  int alive = 0;
  if (!TargetManager::ins || !TargetManager::ins->player) return alive;
  for (const auto& fighter : TargetManager::ins->player->children())
    if (const auto* ai = fighter->GetComponent<AIPlayerManager>()) alive += !ai->isDeath;
  return alive;
}

bool RewardStillToCome() {
  const engine::SceneObject* caption = engine::Engine::Current()->Find(kAdvertCaption);
  const auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
  return text && text->text().starts_with(kRewardComing);
}

bool RewardedAdOnOffer() {
  const AdmobManager* ads = AdmobManager::ins.get();
  return ads && ads->rewardedAd && ads->rewardedAd->CanShow();
}

bool ShopOpen() {
  return UIManager::ins && UIManager::ins->shopManager &&
         UIManager::ins->shopManager->gameObject().activeInHierarchy();
}

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

glm::vec3 Normalised(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : glm::vec3(0.0f);
}

// The first of the turns from `wish` whose way is clear of walls, obstacles and monsters for
// the probe's length; `wish` itself when every way is blocked.
glm::vec3 ClearWay(glm::vec3 from, glm::vec3 wish) {
  constexpr float kTurns[] = {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f, 180.0f};
  constexpr int kIgnored = (1 << kFighterLayer) | (1 << kBulletLayer);
  if (wish == glm::vec3(0.0f)) return wish;
  const glm::vec3 origin = from + glm::vec3(0.0f, AutoPilot::kProbeHeight, 0.0f);
  for (float turn : kTurns) {
    const glm::vec3 way = engine::AngleAxis(turn, glm::vec3(0, 1, 0)) * wish;
    if (!engine::Physics::Raycast(origin, way, AutoPilot::kProbeDistance, ~kIgnored)) return way;
  }
  return wish;
}

bool Alive(const engine::SceneObject& monster) {
  if (!monster.activeInHierarchy()) return false;
  const auto* m = monster.GetComponent<EnemyController>();
  return m && !m->isDead && m->health > 0;
}

// Where a monster is aimed at: its chest.
glm::vec3 AimPoint(const engine::SceneObject& monster) {
  return monster.transform().position() +
         glm::vec3(0.0f, kMonsterColliderHeight * 0.55f * monster.transform().lossyScale().y, 0.0f);
}

// The nearest living monster within the aim ray's reach with nothing solid in between.
engine::SceneObject* NearestInSight(glm::vec3 from) {
  if (!TargetManager::ins || !TargetManager::ins->monster) return nullptr;
  std::vector<std::pair<float, engine::SceneObject*>> near;
  for (const auto& monster : TargetManager::ins->monster->children()) {
    if (!Alive(*monster)) continue;
    const float distance = glm::distance(from, AimPoint(*monster));
    if (distance < WeaponManager::kAimRange) near.push_back({distance, monster.get()});
  }
  std::sort(near.begin(), near.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  constexpr int kSolid =
      ~((1 << kFighterLayer) | (1 << kSightLayer) | (1 << kBulletLayer) | (1 << kMonsterLayer));
  for (const auto& [distance, monster] : near)
    if (!engine::Physics::Raycast(from, AimPoint(*monster) - from, distance, kSolid))
      return monster;
  return near.empty() ? nullptr : near.front().second;
}

float NearestDistance(glm::vec3 from, const std::vector<glm::vec3>& monsters) {
  float nearest = std::numeric_limits<float>::infinity();
  for (const glm::vec3& m : monsters) nearest = std::min(nearest, glm::length(Flat(m - from)));
  return nearest;
}

float WrapDegrees(float degrees) {
  return std::remainder(degrees, 360.0f);
}

}  // namespace

AutoPilot& AutoPilot::Install(engine::Engine& engine) {
  engine::SceneObject& object = engine.CreateObject("AutoPilot");
  engine.DontDestroyOnLoad(object);
  return object.AddComponent<AutoPilot>();
}

glm::vec3 AutoPilot::RunDirection(glm::vec3 fighter, const std::vector<glm::vec3>& monsters,
                                  glm::vec3 centre) {
  if (monsters.empty()) return glm::vec3(0.0f);
  // Round the centre on a circle: the crowd, slower than the fighter, trails behind it.
  const glm::vec3 out = Flat(fighter - centre);
  const float radius = glm::length(out);
  const glm::vec3 outward = radius > 1e-3f ? out / radius : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 round{-outward.z, 0.0f, outward.x};
  glm::vec3 wish = round + outward * ((kOrbitRadius - radius) / kOrbitRadius);
  // Monsters near the path push it away, the nearer the harder.
  for (const glm::vec3& monster : monsters) {
    const glm::vec3 away = Flat(fighter - monster);
    const float distance = glm::length(away);
    if (distance < kFleeDistance && distance > 1e-3f)
      wish += away / distance * (kFleeDistance / distance - 1.0f);
  }
  return Normalised(wish);
}

glm::vec2 AutoPilot::AimAngles(glm::vec3 pivot, glm::vec3 offset, glm::vec3 target) {
  const glm::vec3 to = target - pivot;
  const float flat = glm::length(glm::vec2(to.x, to.z));
  // Yaw: the centre line runs offset.x to the right of the pivot's heading.
  const float bearing = glm::degrees(std::atan2(to.x, to.z));
  const float side = flat > std::abs(offset.x) ? glm::degrees(std::asin(offset.x / flat)) : 0.0f;
  const float yaw = bearing - side;
  // Pitch, in the plane of that heading: the line runs offset.y above the pivot, tilted with
  // the view. Along the heading the target is this far ahead of the pivot.
  const float ahead = std::sqrt(std::max(flat * flat - offset.x * offset.x, 0.0f));
  const float reach = glm::length(glm::vec2(to.y, ahead));
  const float elevation = glm::degrees(std::atan2(to.y, ahead));
  const float lift = reach > std::abs(offset.y) ? glm::degrees(std::asin(offset.y / reach)) : 0.0f;
  return {yaw, lift - elevation};
}

void AutoPilot::Update() {
  engine::Input& input = engine::Input::Current();
  if (immortalFighter) Soak(input);
  PressButtons(input);
  // Paused, nothing moves: the keys and the finger wait as they are for the resume.
  if (engine::Engine::Current()->paused()) return;
  Steer(input);
  Aim(input);
}

void AutoPilot::Soak(engine::Input& input) {
  // Set every frame: the immortality after a revive would otherwise end it.
  if (PlayerController::ins) PlayerController::ins->isImmotal = true;
  if (clearing_) {
    input.ReleaseKey(engine::KeyCode::F5);
    clearing_ = false;
    return;
  }
  const bool fighting = UIManager::ins && UIManager::ins->MonsterCount() > 0;
  fightFor_ = fighting ? fightFor_ + engine::Time::deltaTime() : 0.0f;
  // Pressed every other frame until the wave is won: a late boss has more health than one
  // press takes (the boss of wave 70 has 1.5 billion).
  if (fightFor_ < kSoakFightSeconds) return;
  input.PressKey(engine::KeyCode::F5);
  clearing_ = true;
}

void AutoPilot::PressButtons(engine::Input& input) {
  if (buttonDown_) {
    input.SetMouseButton(0, false);
    buttonDown_ = false;
    return;
  }
  if (PressResume(input)) return;
  if (TouchTutorialHint(input)) return;
  if (PressWayOn(input)) return;
  if (AskForTeam(input)) return;
  if (!ShopOpen()) {
    shopSeenFor_ = 0.0f;
    PressAmmoButton(input);
    return;
  }
  shopSeenFor_ += engine::Time::deltaTime();
  if (shopSeenFor_ < kReadSeconds) return;
  const int offer = ChooseOffer();
  auto centre = engine::WidgetLocator::Centre(*engine::Engine::Current(), kClaimButton, offer);
  if (!centre) centre = engine::WidgetLocator::Centre(*engine::Engine::Current(), kClaimButton, 0);
  if (!centre) return;
  Press(input, *centre);
  shopSeenFor_ = 0.0f;
}

bool AutoPilot::PressWayOn(engine::Input& input) {
  const engine::Engine& engine = *engine::Engine::Current();
  for (const char* name : kWayOnButtons) {
    const auto centre = engine::WidgetLocator::Centre(engine, name, 0);
    if (!centre) continue;
    // A player who asked for a reward sits the advert out rather than close it for nothing.
    if (name == std::string_view(kCloseAdvert) && RewardStillToCome()) return true;
    wayOnSeenFor_ += engine::Time::deltaTime();
    if (wayOnSeenFor_ < kReadSeconds) return true;
    Press(input, *centre);
    wayOnSeenFor_ = 0.0f;
    return true;
  }
  wayOnSeenFor_ = 0.0f;
  return false;
}

bool AutoPilot::PressResume(engine::Input& input) {
  const engine::Engine& engine = *engine::Engine::Current();
  if (!engine.paused()) {
    pausedFor_ = 0.0f;
    return false;
  }
  // Game time stands still while paused; the frames' own time does not.
  pausedFor_ += engine.unscaledFrameTime();
  if (pausedFor_ < kReadSeconds) return true;
  const auto centre = engine::WidgetLocator::Centre(engine, kResumeButton, 0);
  if (!centre) return true;
  Press(input, *centre);
  pausedFor_ = 0.0f;
  return true;
}

int AutoPilot::ChooseOffer() const {
  const int random = engine::Engine::Current()->random().Range(0, kOfferCount);
  const PlayerController* fighter = PlayerController::ins.get();
  if (!fighter || fighter->bulletCurrent >= kLowAmmo || fighter->isInfinityBullet) return random;
  if (!UIManager::ins || !UIManager::ins->shopManager) return random;
  const auto& cards = UIManager::ins->shopManager->buffDisplays;
  for (int slot = 0; slot < static_cast<int>(cards.size()) && slot < kOfferCount; ++slot) {
    const int id = cards[slot] ? cards[slot]->IdBuff : BuffId::kNone;
    if (id == BuffId::kAmmo || id == BuffId::kAmmoBig || id == BuffId::kAmmoDamage) return slot;
  }
  return random;
}

bool AutoPilot::PressAmmoButton(engine::Input& input) {
  ammoPressIn_ -= engine::Time::deltaTime();
  const UIManager* ui = UIManager::ins.get();
  if (!ui || !ui->warningBullet || !ui->warningBullet->activeInHierarchy()) return false;
  if (ammoPressIn_ > 0.0f) return false;
  const auto centre = engine::WidgetLocator::Centre(*engine::Engine::Current(), kAmmoButton, 0);
  if (!centre) return false;
  Press(input, *centre);
  ammoPressIn_ = kAmmoPressEvery;
  return true;
}

bool AutoPilot::TouchTutorialHint(engine::Input& input) {
  // The first play's tutorial holds the shop back until the control under each hint is touched.
  const std::pair<const char*, const char*> kHints[] = {{kJoystickHintName, kJoystickName},
                                                        {kDragHintName, kDragAreaName}};
  const engine::Engine& engine = *engine::Engine::Current();
  for (const auto& [hint, control] : kHints) {
    if (!engine::WidgetLocator::Centre(engine, hint, 0)) continue;
    const auto centre = engine::WidgetLocator::Centre(engine, control, 0);
    if (!centre) continue;
    Press(input, *centre);
    return true;
  }
  return false;
}

bool AutoPilot::AskForTeam(engine::Input& input) {
  teamAskIn_ -= engine::Time::deltaTime();
  if (teamAskIn_ > 0.0f || ShopOpen() || TeammatesAlive() > 0) return false;
  const UIManager* ui = UIManager::ins.get();
  if (!ui || !ui->addTeam || !ui->addTeam->IsInteractable() || !RewardedAdOnOffer()) return false;
  const auto centre = engine::WidgetLocator::Centre(*engine::Engine::Current(), kTeamButton, 0);
  if (!centre) return false;
  Press(input, *centre);
  teamAskIn_ = kTeamAskEvery;
  return true;
}

void AutoPilot::Press(engine::Input& input, glm::vec2 at) {
  input.MoveMouse(at);
  input.SetMouseButton(0, true);
  buttonDown_ = true;
}

void AutoPilot::Steer(engine::Input& input) {
  PlayerController* fighter = PlayerController::ins.get();
  // It plays on the keys: the touch joystick is for thumbs.
  if (fighter) fighter->isMoveByKey = true;
  glm::vec2 wish{0.0f};
  if (fighter && !fighter->isDeath && !ShopOpen()) {
    const glm::vec3 at = fighter->transform().position();
    const glm::vec3 centre =
        TargetManager::ins ? TargetManager::ins->transform().position() : glm::vec3(0.0f);
    decideIn_ -= engine::Time::deltaTime();
    if (decideIn_ <= 0.0f) {
      const std::vector<glm::vec3> monsters = MonsterPositions();
      heading_ = ClearWay(at, RunDirection(at, monsters, centre));
      // With every monster still at a distance it stands and shoots: a steady view hits.
      if (aimed_ && NearestDistance(at, monsters) > kStandDistance) heading_ = glm::vec3(0.0f);
      decideIn_ = kDecideEvery;
    }
    const glm::vec3 world = heading_;
    // The fighter runs relative to its view's yaw: undo it to get the keys' frame.
    const glm::vec3 local =
        glm::inverse(engine::AngleAxis(fighter->cameraAngleX, glm::vec3(0, 1, 0))) * world;
    wish = {local.x, local.z};
  }
  const bool forward = wish.y > kKeyThreshold;
  const bool back = wish.y < -kKeyThreshold;
  const bool left = wish.x < -kKeyThreshold;
  const bool right = wish.x > kKeyThreshold;
  const bool wanted[kKeyCount] = {forward, left, back, right};
  for (int slot = 0; slot < kKeyCount; ++slot) Hold(input, slot, wanted[slot]);
}

void AutoPilot::Hold(engine::Input& input, int slot, bool held) {
  if (held_[slot] == held) return;
  held_[slot] = held;
  if (held)
    input.PressKey(kKeys[slot]);
  else
    input.ReleaseKey(kKeys[slot]);
}

void AutoPilot::Aim(engine::Input& input) {
  PlayerController* fighter = PlayerController::ins.get();
  if (!fighter || fighter->isDeath || ShopOpen() || !fighter->weaponHold) {
    LiftFinger(input);
    return;
  }
  const glm::vec3 pivot = fighter->weaponHold->transform().position();
  retargetIn_ -= engine::Time::deltaTime();
  const engine::SceneObject* previous = aimed_.get();
  if (retargetIn_ <= 0.0f || !aimed_ || !Alive(*aimed_)) {
    aimed_ = NearestInSight(pivot);
    retargetIn_ = kRetargetEvery;
  }
  if (aimed_ != previous) hadAim_ = false;
  if (!aimed_) {
    // Nothing to shoot at: the view drops to the floor, which stops the fire, instead of
    // emptying the gun into the far wall or the sky.
    TurnView(input, *fighter, fighter->cameraAngleX, kRestPitch);
    return;
  }
  const glm::vec2 wanted =
      AimAngles(pivot, {kCameraRight, kCameraUp, kCameraBack}, AimPoint(*aimed_));
  const glm::vec2 lead = Lead(wanted);
  TurnView(input, *fighter, wanted.x + lead.x, PlayerController::AppliedPitch(wanted.y + lead.y));
}

glm::vec2 AutoPilot::Lead(glm::vec2 wanted) {
  // The weapon pivot, which carries the camera, trails the view by the view's turn rate over
  // its own turn rate: the view is led by as much, so the camera rests on the moving aim.
  const float dt = engine::Time::deltaTime();
  const glm::vec2 rate =
      dt > 0.0f && hadAim_
          ? glm::vec2(WrapDegrees(wanted.x - lastWanted_.x), wanted.y - lastWanted_.y) / dt
          : glm::vec2(0.0f);
  aimRate_ += (rate - aimRate_) * std::min(1.0f, dt * kRateSmoothing);
  lastWanted_ = wanted;
  hadAim_ = true;
  return glm::clamp(aimRate_ / PlayerController::kWeaponHoldTurnRate, -kMaxLead, kMaxLead);
}

void AutoPilot::TurnView(engine::Input& input, const PlayerController& fighter, float yaw,
                         float pitch) {
  const float step = kTurnRate * engine::Time::deltaTime();
  // A drag reaches the view a frame or two later: closing only part of the gap each frame
  // keeps the view from overshooting and swinging about the aim.
  const float yawTurn = std::clamp(WrapDegrees(yaw - fighter.cameraAngleX) * kAimGain, -step, step);
  const float pitchTurn = std::clamp((pitch - fighter.cameraAngleY) * kAimGain, -step, step);
  // A drag of one pixel turns the view by moveScreenSpeed; a drag down lifts it.
  const float perPixel = fighter.moveScreenSpeed > 0.0f ? fighter.moveScreenSpeed : 1.0f;
  Drag(input, {yawTurn / perPixel, -pitchTurn / perPixel});
}

void AutoPilot::Drag(engine::Input& input, glm::vec2 pixels) {
  if (!fingerDown_) {
    const auto centre = engine::WidgetLocator::Centre(*engine::Engine::Current(), kDragAreaName, 0);
    if (!centre) return;
    fingerFrom_ = fingerAt_ = *centre;
    input.TouchDown(kViewFinger, fingerAt_);
    fingerDown_ = true;
    return;
  }
  if (pixels == glm::vec2(0.0f)) return;
  fingerAt_ += pixels;
  input.TouchMove(kViewFinger, fingerAt_);
  if (glm::distance(fingerAt_, fingerFrom_) > kFingerReach) LiftFinger(input);
}

void AutoPilot::LiftFinger(engine::Input& input) {
  if (!fingerDown_) return;
  input.TouchUp(kViewFinger, fingerAt_);
  fingerDown_ = false;
}

}  // namespace content
