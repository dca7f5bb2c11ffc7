#pragma once
// The battle's head-up display and the match flow around the waves: the monster and fighter
// counters, the win test and win pause that lead to the next shop, the first-frame choice
// between tutorial and shop, the HUD texts, target health bar, red flash, kill and coin
// indicators and floating damage texts, and the reward and advert buttons.

#include <deque>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

class EffectShopDisplay;
class ITutorialSteps;
class ShopManager;

class UIManager : public engine::Behaviour {
 public:
  static constexpr float kShopDelay = 1.0f;          // seconds from the flow's start to the shop
  static constexpr float kWinPopupDelay = 0.5f;      // seconds from the last kill to the popup
  static constexpr float kWinPopupSeconds = 3.0f;    // seconds the popup shows before the shop
  static constexpr float kIndicatorSeconds = 1.0f;   // kill and coin indicators
  static constexpr float kHealthBarFadeRate = 0.5f;  // alpha per second: gone 2 s after a hit
  static constexpr float kRedViewFadeRate = 2.0f;    // alpha per second: gone 0.5 s after a hit
  static constexpr float kDamageTextRise = 0.6f;     // world units above the point hit
  // Interstitials after a won wave only once more waves than this were started since launch.
  static constexpr int kInterstitialAfterPlays = 5;
  static constexpr int kWinSound = 2;    // sound index
  static constexpr int kClickSound = 6;  // sound index
  static constexpr int kRewardIdTeam = 0;
  static constexpr int kRewardIdBullets = 8;
  static constexpr int kRewardIdHealth = 9;
  static constexpr int kRewardTeamSize = 3;   // AI fighters per teammate advert
  static constexpr int kRewardBullets = 100;  // ammunition per bullets advert
  static constexpr int kRewardHealth = 200;   // health per health advert
  static constexpr const char* kDamageTextPool = "TextDame";

  static engine::Ref<UIManager> ins;

  engine::Ref<engine::Text> bulletCount;
  engine::Ref<engine::Text> heathPercent;
  engine::Ref<engine::Slider> sliderHeath;
  engine::Ref<engine::CanvasGroup> healthBar;
  engine::Ref<engine::Text> heathPlayer;
  // The fighter's hit sets its alpha to 1; it fades out here.
  engine::Ref<engine::CanvasGroup> redView;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::SceneObject> settingPanel;
  engine::Ref<engine::SceneObject> revivePanel;
  // The advert countdown (DisplayAdsManager): showing it counts down to an interstitial.
  engine::Ref<engine::SceneObject> adsCountdown;
  engine::Ref<engine::Text> playerCountText;
  engine::Ref<engine::Text> monsterCountText;
  // Fighters on the player's side: AI fighters made minus lost, -1 while the human is dead.
  int playerCount = 0;
  // True while the revive panel is open: no wave is won and monsters hold still.
  bool isRevive = false;
  engine::Ref<EffectShopDisplay> effectShopDisplay;
  engine::Ref<engine::SceneObject> winPopup;
  engine::Ref<engine::SceneObject> coinDislay;
  engine::Ref<engine::SceneObject> killDislay;
  // The first-play tutorial; without one a first play goes straight to the shop.
  engine::Ref<ITutorialSteps> tutorialManager;
  engine::Ref<engine::SceneObject> deadNotePanel;
  engine::Ref<engine::Button> deadNoteBtn;
  engine::Ref<engine::SceneObject> readyPopup;
  engine::Ref<engine::Text> readyText;
  engine::Ref<engine::Button> addAmmo;
  engine::Ref<engine::Button> addHeath;
  engine::Ref<engine::Button> addTeam;
  engine::Ref<engine::SceneObject> warningBullet;
  // Showing or hiding its object opens or closes the shop.
  engine::Ref<ShopManager> shopManager;

  // ---- counters and flow ----
  void Set_MonsterCount(int value);
  void Set_PlayerCount(int value);
  // The win test: with no revive panel open and no monster left, starts the win pause, at most
  // once per wave: a wave's spawn arms it (OnWaveSpawn), its win pause disarms it.
  void CheckStatusLevel();
  // A wave's monsters are about to be counted: its win is still to come.
  void OnWaveSpawn();
  // Opens or closes the buff shop (its object).
  void ShowShop(bool shown);
  // The run's interstitials come after the advert countdown, so none is a surprise, and only
  // when the pacing allows one (logged when it does not); with no advert loaded there is
  // nothing to count down to, and the request only starts a load.
  void ShowInterAdAfterCountdown();
  // Monsters are out and the human fighter stands against them.
  bool WaveFought() const;
  // Waits 1 second, then opens the shop.
  engine::Routine StartFlowGame();
  int MonsterCount() const { return monsterCount; }

  // ---- display ----
  void UpdateBullet(int currentBulletCount);
  void UpdateHealthPlayer(int currentHeath);
  void ActiveHeathBossBar(int startHeath, int curentHeath);
  void ActiveKillIcon();
  void ActivePropCoin();
  // With every pooled text in flight (heavy fire), the oldest starts over as the new one: the
  // latest hit always shows, and the texts never outnumber their pool.
  void AddDamageText(const glm::vec3& position, const std::string& v, const glm::vec4& color,
                     float scale);

  // ---- rewards (reward ids 0, 8, 9 of the advert glue) ----
  void RewardAddTeam();
  void RewardAddBullet();
  void RewardAddHeath();

  // ---- buttons ----
  void ActiveSetting(bool active);
  void OpenDeadBook();
  void ActiveAddBullet();
  void ActiveAddHeath();
  void ActiveAddTeam();

  // The target health bar's percentage text for a slider value and maximum: nearest integer,
  // halves to even (12.5 shows 12%, 37.5 shows 38%).
  static std::string HealthPercentText(float value, float maximum);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine Delay_Win();
  engine::Routine DeactiveKillIcon();
  engine::Routine DeactivePropCoin();
  void WireButtons();
  void FadeHud(float deltaTime);
  // A text from the pool placed at `at`, or the oldest in flight when the pool is empty.
  engine::SceneObject* TakeDamageText(const glm::vec3& at);

  int monsterCount = 0;
  // The damage texts handed out and still showing, oldest first.
  std::deque<engine::Ref<engine::SceneObject>> damageTexts_;
  // Set by a wave's spawn, cleared when its win pause starts.
  bool winArmed_ = false;
};
