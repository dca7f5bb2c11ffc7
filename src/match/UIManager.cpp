#include "match/UIManager.h"

#include <cmath>

#include "match/DataManager.h"
#include "match/FloatingText.h"
#include "match/IAdvertGlue.h"
#include "match/ITutorialSteps.h"
#include "match/LevelManager.h"
#include "match/ObjectPooler.h"
#include "match/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "shop/ShopManager.h"

engine::Ref<UIManager> UIManager::ins;

namespace {

void PlaySound(int index) {
  if (SoundManager::ins) SoundManager::ins->OnSoundPlay(index);
}

void StopMusic() {
  if (SoundManager::ins && SoundManager::ins->musicSource) SoundManager::ins->musicSource->Stop();
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void FadeOut(const engine::Ref<engine::CanvasGroup>& group, float amount) {
  if (group && group->alpha() >= 0.0f) group->SetAlpha(group->alpha() - amount);
}

void ShowRewardedAd(int rewardId) {
  if (IAdvertGlue::ins) IAdvertGlue::ins->ShowRewardedAd(rewardId);
}

}  // namespace

void UIManager::Awake() {
  ins = this;
  WireButtons();
}

void UIManager::WireButtons() {
  if (settingBtn) settingBtn->onClick.AddListener([this] { ActiveSetting(true); });
  if (deadNoteBtn) deadNoteBtn->onClick.AddListener([this] { OpenDeadBook(); });
  if (addAmmo) addAmmo->onClick.AddListener([this] { ActiveAddBullet(); });
  if (addHeath) addHeath->onClick.AddListener([this] { ActiveAddHeath(); });
  if (addTeam) addTeam->onClick.AddListener([this] { ActiveAddTeam(); });
}

void UIManager::Start() {
  if (DataManager::GET_FRISTPLAY() != 0 || !tutorialManager) {
    // Without a tutorial to hand the flow over, the battle would never reach its first shop.
    StartCoroutine(StartFlowGame());
    return;
  }
  tutorialManager->ActiveStep(0);
}

void UIManager::Update() {
  FadeHud(engine::Time::deltaTime());
  // Only time in the battle counts as play between two interstitials; a pause counts none.
  if (IAdvertGlue::ins) IAdvertGlue::ins->interstitialPacing.Played(engine::Time::deltaTime());
}

void UIManager::FadeHud(float deltaTime) {
  FadeOut(healthBar, kHealthBarFadeRate * deltaTime);
  FadeOut(redView, kRedViewFadeRate * deltaTime);
}

// ---- counters and flow ----

void UIManager::Set_MonsterCount(int value) {
  monsterCount += value;
  SetText(monsterCountText, std::to_string(monsterCount));
  CheckStatusLevel();
}

void UIManager::Set_PlayerCount(int value) {
  playerCount += value;
  SetText(playerCountText, std::to_string(playerCount));
}

void UIManager::OnWaveSpawn() {
  winArmed_ = true;
}

void UIManager::CheckStatusLevel() {
  if (isRevive || monsterCount > 0) return;
  // A wave is won once: a later test (a revive, a stray -1) during its win pause or the shop
  // after it would raise the wave number a second time.
  if (!winArmed_) return;
  winArmed_ = false;
  StartCoroutine(Delay_Win());
}

engine::Routine UIManager::Delay_Win() {
  co_await engine::WaitForSeconds{kWinPopupDelay};
  StopMusic();
  PlaySound(kWinSound);
  SetShown(winPopup, true);
  co_await engine::WaitForSeconds{kWinPopupSeconds};
  if (IAdvertGlue::ins && IAdvertGlue::ins->playCount > kInterstitialAfterPlays)
    ShowInterAdAfterCountdown();
  SetShown(winPopup, false);
  if (LevelManager::ins) ++LevelManager::ins->waveCurrent;
  ShowShop(true);
}

void UIManager::ShowShop(bool shown) {
  if (shopManager) shopManager->gameObject().SetActive(shown);
}

void UIManager::ShowInterAdAfterCountdown() {
  IAdvertGlue* glue = IAdvertGlue::ins.get();
  if (!glue) return;
  const InterstitialPacing::Decision decision =
      glue->interstitialPacing.Decide({glue->playCount, WaveFought(), false});
  if (!InterstitialPacing::Allowed(decision)) {
    engine::Log::Line(std::string("interstitial held back: ") +
                      std::string(InterstitialPacing::Reason(decision)));
    return;
  }
  // None ready: the request starts a load and shows nothing.
  if (!glue->InterAdReady()) {
    glue->ShowInterAd();
    return;
  }
  // Never one without the countdown that warns of it.
  if (adsCountdown) adsCountdown->SetActive(true);
}

bool UIManager::WaveFought() const {
  const bool fighterStanding = PlayerController::ins && !PlayerController::ins->isDeath;
  return monsterCount > 0 && fighterStanding;
}

engine::Routine UIManager::StartFlowGame() {
  co_await engine::WaitForSeconds{kShopDelay};
  ShowShop(true);
}

// ---- display ----

void UIManager::UpdateBullet(int currentBulletCount) {
  SetText(bulletCount, std::to_string(currentBulletCount));
}

void UIManager::UpdateHealthPlayer(int currentHeath) {
  SetText(heathPlayer, std::to_string(currentHeath));
}

void UIManager::ActiveHeathBossBar(int startHeath, int curentHeath) {
  if (healthBar) healthBar->SetAlpha(1.0f);
  if (!sliderHeath) {
    SetText(heathPercent,
            HealthPercentText(static_cast<float>(curentHeath), static_cast<float>(startHeath)));
    return;
  }
  sliderHeath->SetMaxValue(static_cast<float>(startHeath));
  sliderHeath->SetValue(static_cast<float>(curentHeath));
  SetText(heathPercent, HealthPercentText(sliderHeath->value(), sliderHeath->maxValue()));
}

std::string UIManager::HealthPercentText(float value, float maximum) {
  // A monster made with no health has no share left to show.
  if (!(maximum > 0.0f) || !std::isfinite(value)) return "0%";
  const float percent = value / maximum * 100.0f;
  // The default rounding mode sends halves to the even neighbour.
  return std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%";
}

void UIManager::ActiveKillIcon() {
  SetShown(killDislay, true);
  StartCoroutine(DeactiveKillIcon());
}

engine::Routine UIManager::DeactiveKillIcon() {
  co_await engine::WaitForSeconds{kIndicatorSeconds};
  SetShown(killDislay, false);
}

void UIManager::ActivePropCoin() {
  SetShown(coinDislay, true);
  StartCoroutine(DeactivePropCoin());
}

engine::Routine UIManager::DeactivePropCoin() {
  co_await engine::WaitForSeconds{kIndicatorSeconds};
  SetShown(coinDislay, false);
}

void UIManager::AddDamageText(const glm::vec3& position, const std::string& v,
                              const glm::vec4& color, float scale) {
  if (!ObjectPooler::ins) return;
  const glm::vec3 raised = position + glm::vec3(0.0f, kDamageTextRise, 0.0f);
  engine::SceneObject* text = TakeDamageText(raised);
  if (!text) return;
  damageTexts_.push_back(text);
  if (auto* floating = text->GetComponent<FloatingText>()) floating->Init(raised, v, color, scale);
}

engine::SceneObject* UIManager::TakeDamageText(const glm::vec3& at) {
  // A text gives itself back to the pool when it has faded.
  std::erase_if(damageTexts_, [](const auto& text) { return !text || !text->activeSelf(); });
  // No rotation: the text stands along the world axes.
  const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
  if (damageTexts_.empty() || ObjectPooler::ins->Available(kDamageTextPool) > 0)
    return ObjectPooler::ins->SpawnFormPool(kDamageTextPool, at, upright);
  engine::SceneObject* oldest = damageTexts_.front().get();
  damageTexts_.pop_front();
  // Switched off and on as the pool hands a text out, so it rises and fades from the start.
  oldest->SetActive(false);
  oldest->transform().SetPosition(at);
  oldest->transform().SetRotation(upright);
  oldest->SetActive(true);
  return oldest;
}

// ---- rewards ----

void UIManager::RewardAddTeam() {
  if (!LevelManager::ins) return;
  for (int i = 0; i < kRewardTeamSize; ++i) LevelManager::ins->InitAIPlayer();
}

void UIManager::RewardAddBullet() {
  if (PlayerController::ins) PlayerController::ins->AddAmmo(kRewardBullets);
}

void UIManager::RewardAddHeath() {
  if (PlayerController::ins) PlayerController::ins->AddHeath(kRewardHealth);
}

// ---- buttons ----

void UIManager::ActiveSetting(bool active) {
  PlaySound(kClickSound);
  // Over the shop, which is made after it.
  if (active && settingPanel) settingPanel->SetAsLastSibling();
  SetShown(settingPanel, active);
}

void UIManager::OpenDeadBook() {
  PlaySound(kClickSound);
  SetShown(deadNotePanel, true);
}

void UIManager::ActiveAddBullet() {
  ShowRewardedAd(kRewardIdBullets);
}

void UIManager::ActiveAddHeath() {
  ShowRewardedAd(kRewardIdHealth);
}

void UIManager::ActiveAddTeam() {
  ShowRewardedAd(kRewardIdTeam);
}
