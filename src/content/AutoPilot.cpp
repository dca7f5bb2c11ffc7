#include "content/AutoPilot.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ai/AIPlayerManager.h"
#include "content/battle/ShotTemplates.h"
#include "content/battle/TouchControls.h"
#include "content/characters/HumanFighterTemplate.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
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
#include "services/AdmobManager.h"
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
constexpr int kOfferCount = 2;
constexpr const char* kTeamButton = "addTeam";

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

void AutoPilot::Update() {
  engine::Input& input = engine::Input::Current();
  PressButtons(input);
  Steer(input);
}

void AutoPilot::PressButtons(engine::Input& input) {
  if (buttonDown_) {
    input.SetMouseButton(0, false);
    buttonDown_ = false;
    return;
  }
  if (TouchTutorialHint(input)) return;
  if (PressWayOn(input)) return;
  if (AskForTeam(input)) return;
  if (!ShopOpen()) {
    shopSeenFor_ = 0.0f;
    return;
  }
  shopSeenFor_ += engine::Time::deltaTime();
  if (shopSeenFor_ < kReadSeconds) return;
  const int offer = engine::Engine::Current()->random().Range(0, kOfferCount);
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
      heading_ = ClearWay(at, RunDirection(at, MonsterPositions(), centre));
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

}  // namespace content
