#pragma once
// A small battle for the wave director and the match flow: the HUD widgets UIManager fills, a
// LevelManager with a boss and an AI fighter template, an "ENEMY" pool of bare monsters, spawn
// points, the two anchors, the sound service with named clips, and local stand-ins for the
// advert glue, review prompt, tutorial and analytics client that record what they are asked.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "match/DataManager.h"
#include "match/FloatingText.h"
#include "match/IAdvertGlue.h"
#include "match/IReviewPrompt.h"
#include "match/ITutorialSteps.h"
#include "match/LevelManager.h"
#include "match/MatchTestScene.h"
#include "match/ObjectPooler.h"
#include "match/RandomPoint.h"
#include "match/SoundManager.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "monsters/EnemyController.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shop/ShopManager.h"

namespace matchtest {

// Counts requests instead of showing adverts. Rewarded requests keep their ids in call order, so a
// test can check which reward was asked for and not just how often.
class RecordingAdverts : public IAdvertGlue {
 public:
  void LoadBannerAd() override { ++banners; }
  void ShowInterAd() override { ++interstitials; }
  void ShowRewardedAd(int rewardId) override { rewarded.push_back(rewardId); }
  int banners = 0;
  int interstitials = 0;
  std::vector<int> rewarded;

 protected:
  // Code that reaches the advert glue through the static ins, and not through a pointer this scene
  // hands out, finds this recorder once it has woken.
  void Awake() override { ins = this; }
};

class RecordingReview : public IReviewPrompt {
 public:
  void GetReview() override { ++asked; }
  int asked = 0;
};

class RecordingTutorial : public ITutorialSteps {
 public:
  void ActiveStep(int stepValue) override { steps.push_back(stepValue); }
  std::vector<int> steps;
};

class RecordingAnalytics : public engine::AnalyticsClient {
 public:
  // Only the event name is kept; the parameters are dropped, so tests can check which events were
  // sent and in what order, but not their values.
  void LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>&) override {
    events.emplace_back(name);
  }
  std::vector<std::string> events;
};

// Set the options before the scene is constructed: the constructor already runs the first frame,
// and the flow's opening choice depends on them.
struct MatchFlowOptions {
  int enemyPoolSize = 30;  // the largest wave is 27, and a few spare
  int firstPlay = 1;       // the stored "FRISTPLAY" when the scene starts
  int playCount = 0;       // wave starts since launch, as the advert glue counts them
  bool tutorial = true;    // whether the scene has tutorial steps to hand the first play to
};

class MatchFlowScene : public MatchTestScene {
 public:
  static constexpr int kSoundCount = 8;
  // Spawn points far apart, so a placement tells which point was used.
  static constexpr int kMonsterPoints = 3;
  static constexpr int kFighterPoints = 2;

  // The settings and the first-play value go in before anything is built, because the Step at the
  // end already runs the flow against them. Changing FRISTPLAY afterwards comes too late for that
  // first choice.
  explicit MatchFlowScene(MatchFlowOptions options = {}) {
    settings = engine::StoredSettings::OpenInMemory();
    // PlayerPrefs gets a raw pointer here; the scene keeps ownership in settings and has to
    // uninstall it before that member dies.
    engine::PlayerPrefs::Install(settings.get());
    engine::PlayerPrefs::SetInt(DataManager::FRISTPLAY, options.firstPlay);
    // Registered under the base type, so a lookup for engine::AnalyticsClient finds the recorder.
    // The downcast below holds because the object was created as a RecordingAnalytics right here.
    analytics = &world.AddSystem<engine::AnalyticsClient>(std::make_unique<RecordingAnalytics>());
    analyticsLog = static_cast<RecordingAnalytics*>(analytics);

    BuildSound();
    auto battle = engine::SceneObject::Make("battle");
    BuildAnchors(*battle);
    BuildPoints(*battle);
    BuildPools(*battle, options.enemyPoolSize);
    BuildServices(*battle, options.playCount);
    BuildLevel(*battle);
    BuildHud(*battle);
    // Has to follow BuildHud, which links the tutorial. Only the UI's link is cut: the recorder
    // object still exists, so a test can check that its steps stay empty.
    if (!options.tutorial) ui->tutorialManager = {};
    // Everything is wired by now, so no frame runs with a half-filled UIManager or LevelManager.
    world.Adopt(std::move(battle), nullptr);
    // The first frame builds the pools and makes the flow's first-frame choice.
    Step();
  }
  // The world sits in the base class and is destroyed after the settings member. Uninstalling
  // first means nothing torn down with the world can reach a store that is already gone.
  ~MatchFlowScene() { engine::PlayerPrefs::Install(nullptr); }

  // What the shop's claim does: start the next wave.
  void Claim() { level->Init(); }
  // Claims and runs the countdown through to the spawn.
  void StartWave() {
    // Four countdown steps, then one frame more so that the spawn due at the end of the last step
    // has run too. Run advances whole frames, so the clock may end slightly past that time.
    Claim();
    Run(LevelManager::kCountdownStep * 4 + kFrame);
  }
  // The developer key; the monsters die in their own next frames.
  void PressF5() {
    // The key is held for exactly one frame and then released, so the three frames that follow
    // cannot count as further presses. Four frames pass in all.
    input->PressKey(engine::KeyCode::F5);
    Step();
    input->ReleaseKey(engine::KeyCode::F5);
    Step(3);
  }

  // Counts what is directly under the monster anchor and switched on. Monsters waiting in the pool
  // hang under poolGroup and are not seen here. The pointers belong to the world and should be
  // fetched again after stepping.
  std::vector<EnemyController*> LiveMonsters() const {
    std::vector<EnemyController*> live;
    for (const auto& child : monsterAnchor->children())
      if (child->activeSelf()) live.push_back(child->GetComponent<EnemyController>());
    return live;
  }
  bool ShopOpen() const { return shop->activeSelf(); }
  bool MusicPlaying() const { return musicSource->isPlaying(); }
  // The clips started on the sound source, by index, in order.
  std::vector<int> SoundsPlayed() const {
    // Reads the trace rather than the source, so a sound cut off by a later one still appears. The
    // clip name is matched with its closing quote, which keeps clip1 from matching a longer name
    // such as clip10. An event with "clip":"clip3" adds 3.
    std::vector<int> played;
    for (const auto& e : Events("sound", "\"src\":\"soundSource\""))
      for (int i = 0; i < kSoundCount; ++i)
        if (e.fields.find("\"clip\":\"" + ClipName(i) + "\"") != std::string::npos)
          played.push_back(i);
    return played;
  }
  static std::string ClipName(int index) { return "clip" + std::to_string(index); }

  // The only owning pointer among these members. The rest point at objects and components held by
  // the world, and a test must not use one after its object has been destroyed.
  std::unique_ptr<engine::StoredSettings> settings;
  engine::AnalyticsClient* analytics = nullptr;
  RecordingAnalytics* analyticsLog = nullptr;
  SoundManager* sound = nullptr;
  engine::AudioSource* musicSource = nullptr;
  engine::SceneObject* monsterAnchor = nullptr;
  engine::SceneObject* fighterAnchor = nullptr;
  std::vector<engine::SceneObject*> monsterPoints;
  std::vector<engine::SceneObject*> fighterPoints;
  ObjectPooler* pooler = nullptr;
  RecordingAdverts* adverts = nullptr;
  RecordingReview* review = nullptr;
  RecordingTutorial* tutorial = nullptr;
  LevelManager* level = nullptr;
  UIManager* ui = nullptr;
  engine::SceneObject* shop = nullptr;
  engine::Text* shopWaveText = nullptr;
  engine::SceneObject* readyPopup = nullptr;
  engine::Text* readyText = nullptr;
  engine::SceneObject* winPopup = nullptr;
  engine::Text* monsterCountText = nullptr;
  engine::Text* playerCountText = nullptr;
  engine::Text* heathPercent = nullptr;
  engine::Text* bulletCount = nullptr;
  engine::Text* heathPlayer = nullptr;
  engine::SceneObject* warningBullet = nullptr;
  engine::Slider* sliderHeath = nullptr;
  engine::CanvasGroup* healthBar = nullptr;
  engine::CanvasGroup* redView = nullptr;
  engine::SceneObject* killDislay = nullptr;
  engine::SceneObject* coinDislay = nullptr;
  engine::SceneObject* settingPanel = nullptr;
  engine::SceneObject* deadNotePanel = nullptr;
  engine::Button* settingBtn = nullptr;
  engine::Button* deadNoteBtn = nullptr;
  engine::Button* addAmmo = nullptr;
  engine::Button* addHeath = nullptr;
  engine::Button* addTeam = nullptr;

 private:
  // The counter is shared by all copies of the returned prefab, so numbering runs on however the
  // prefab is passed around: monster0, monster1 and so on. Each call makes a fresh counter, which
  // lets the boss template start at boss0 on its own.
  static engine::Prefab MonsterTemplate(const std::string& name) {
    auto counter = std::make_shared<int>(0);
    return engine::Prefab(name, [name, counter] {
      auto monster = engine::SceneObject::Make(name + std::to_string((*counter)++));
      monster->AddComponent<EnemyController>();
      return monster;
    });
  }
  // The component is linked to the text and canvas group on its own object, so each copy changes
  // only itself. Its tags value equals the tag of the pool that holds it in BuildPools; change the
  // two together.
  static engine::Prefab FloatingTextTemplate() {
    return engine::Prefab("TextDame", [] {
      auto text = engine::SceneObject::Make("TextDame");
      auto& floating = text->AddComponent<FloatingText>();
      floating.tags = "TextDame";
      floating.textDame = &text->AddComponent<engine::Text>();
      floating.canvasGroup = &text->AddComponent<engine::CanvasGroup>();
      return text;
    });
  }

  // The sound manager is a root of its own, adopted apart from the battle tree and before it, so
  // it is already in the world when the battle arrives.
  void BuildSound() {
    auto root = engine::SceneObject::Make("SoundManager");
    auto& soundSource = root->CreateChild("soundSource").AddComponent<engine::AudioSource>();
    musicSource = &root->CreateChild("musicSource").AddComponent<engine::AudioSource>();
    // Starts on this source are traced as "music" instead of "sound", which keeps tunes out of the
    // list that SoundsPlayed returns.
    musicSource->traceKind = "music";
    sound = &root->AddComponent<SoundManager>();
    sound->soundSource = &soundSource;
    sound->musicSource = musicSource;
    // Each clip has 64 samples at 44100 a second, about 1.5 ms and far less than one frame of 16.7
    // ms. Tests should therefore look at traced starts rather than at whether a cue is still
    // playing.
    for (int i = 0; i < kSoundCount; ++i)
      sound->sounds.push_back(
          engine::AudioClip::Make(ClipName(i), std::vector<float>(64, 0.5f), 44100));
    world.Adopt(std::move(root), nullptr);
  }

  // The target manager gets the same two anchors that the scene exposes, so what a test finds
  // under monsterAnchor is what the match code works with.
  void BuildAnchors(engine::SceneObject& battle) {
    auto& anchors = battle.CreateChild("anchors");
    monsterAnchor = &anchors.CreateChild("monsterAnchor");
    fighterAnchor = &anchors.CreateChild("fighterAnchor");
    auto& targets = anchors.AddComponent<TargetManager>();
    targets.monster = monsterAnchor;
    targets.player = fighterAnchor;
  }

  void BuildPoints(engine::SceneObject& battle) {
    auto& points = battle.CreateChild("points");
    auto& random = points.AddComponent<RandomPoint>();
    for (int i = 0; i < kMonsterPoints; ++i) {
      auto& point = points.CreateChild("monsterPoint" + std::to_string(i));
      // Monster points stand at x 10, 20 and 30 with yaws of 30, 60 and 90 degrees, so position
      // and facing each identify the point.
      point.transform().SetLocalPosition({10.0f * (i + 1), 0.0f, 5.0f});
      point.transform().SetLocalEulerAngles({0.0f, 30.0f * (i + 1), 0.0f});
      monsterPoints.push_back(&point);
      random.monsterPos.emplace_back(point);
    }
    for (int i = 0; i < kFighterPoints; ++i) {
      auto& point = points.CreateChild("fighterPoint" + std::to_string(i));
      // Fighter points mirror this on the negative side, at x -10 and -20 with yaws of -45 and -90
      // degrees. The sign of x alone tells which set was used.
      point.transform().SetLocalPosition({-10.0f * (i + 1), 0.0f, -5.0f});
      point.transform().SetLocalEulerAngles({0.0f, -45.0f * (i + 1), 0.0f});
      fighterPoints.push_back(&point);
      random.playerPos.emplace_back(point);
    }
  }

  // The pools are only described here; the objects are made in the first frame, so listPool must
  // be complete before the constructor's Step.
  void BuildPools(engine::SceneObject& battle, int enemyPoolSize) {
    auto& pools = battle.CreateChild("pools");
    auto& group = pools.CreateChild("poolGroup");
    pooler = &pools.AddComponent<ObjectPooler>();
    pooler->listPool.push_back({"ENEMY", MonsterTemplate("monster"), &group, enemyPoolSize});
    // A pool of size 0 is known but empty, so asking it for a ragdoll gives nothing and logs the
    // overload line instead of the unknown-tag line.
    pooler->listPool.push_back({"ENEMY_RAGDOLL", MatchTestScene::Numbered("ragdoll"), &group, 0});
    pooler->listPool.push_back({"TextDame", FloatingTextTemplate(), &group, 2});
  }

  void BuildServices(engine::SceneObject& battle, int playCount) {
    adverts = &battle.CreateChild("adverts").AddComponent<RecordingAdverts>();
    adverts->playCount = playCount;
    // Two minutes of play behind: these scenes ask when the flow requests an advert, which the
    // pacing then lets through.
    adverts->interstitialPacing.Played(InterstitialPacing::kMinPlaySecondsBetween);
    review = &battle.CreateChild("review").AddComponent<RecordingReview>();
    tutorial = &battle.CreateChild("tutorial").AddComponent<RecordingTutorial>();
  }

  void BuildLevel(engine::SceneObject& battle) {
    level = &battle.CreateChild("level").AddComponent<LevelManager>();
    level->prefabMonster = MonsterTemplate("boss");
    level->prefabAIPlayer = MatchTestScene::Numbered("ai");
    level->iAReview = review;
  }

  template <class T>
  T& Widget(engine::SceneObject& canvas, const std::string& name) {
    return canvas.CreateChild(name).AddComponent<T>();
  }
  engine::SceneObject& Hidden(engine::SceneObject& canvas, const std::string& name) {
    auto& object = canvas.CreateChild(name);
    object.AddComponent<engine::RectTransform>();  // a widget: its showing is traced
    object.SetActive(false);
    return object;
  }

  // The widgets are made first and kept in the scene's members, then the same pointers are given
  // to the UIManager. A new widget needs both halves, or the test and the UI will not be looking
  // at the same object.
  void BuildHud(engine::SceneObject& battle) {
    auto& canvas = battle.CreateChild("Canvas");
    readyPopup = &Hidden(canvas, "readyPopup");
    readyText = &readyPopup->CreateChild("readyText").AddComponent<engine::Text>();
    winPopup = &Hidden(canvas, "winPopup");
    monsterCountText = &Widget<engine::Text>(canvas, "monsterCountText");
    playerCountText = &Widget<engine::Text>(canvas, "playerCountText");
    heathPercent = &Widget<engine::Text>(canvas, "heathPercent");
    bulletCount = &Widget<engine::Text>(canvas, "bulletCount");
    heathPlayer = &Widget<engine::Text>(canvas, "heathPlayer");
    warningBullet = &Hidden(canvas, "warningBullet");
    sliderHeath = &Widget<engine::Slider>(canvas, "sliderHeath");
    healthBar = &Widget<engine::CanvasGroup>(canvas, "healthBar");
    // The two canvas groups stay active and start fully transparent, unlike the Hidden panels.
    // Check their alpha, not activeSelf, to learn whether they show.
    healthBar->SetAlpha(0.0f);
    redView = &Widget<engine::CanvasGroup>(canvas, "redView");
    redView->SetAlpha(0.0f);
    killDislay = &Hidden(canvas, "killDislay");
    coinDislay = &Hidden(canvas, "coinDislay");
    settingPanel = &Hidden(canvas, "settingPanel");
    deadNotePanel = &Hidden(canvas, "deadNotePanel");
    settingBtn = &Widget<engine::Button>(canvas, "settingBtn");
    deadNoteBtn = &Widget<engine::Button>(canvas, "deadNoteBtn");
    addAmmo = &Widget<engine::Button>(canvas, "addAmmo");
    addHeath = &Widget<engine::Button>(canvas, "addHeath");
    addTeam = &Widget<engine::Button>(canvas, "addTeam");
    // Starts switched off, so ShopOpen is false until something opens the shop.
    shop = &Hidden(canvas, "shop");

    ui = &canvas.AddComponent<UIManager>();
    ui->readyPopup = readyPopup;
    ui->readyText = readyText;
    ui->winPopup = winPopup;
    ui->monsterCountText = monsterCountText;
    ui->playerCountText = playerCountText;
    ui->heathPercent = heathPercent;
    ui->bulletCount = bulletCount;
    ui->heathPlayer = heathPlayer;
    ui->warningBullet = warningBullet;
    ui->sliderHeath = sliderHeath;
    ui->healthBar = healthBar;
    ui->redView = redView;
    ui->killDislay = killDislay;
    ui->coinDislay = coinDislay;
    ui->settingPanel = settingPanel;
    ui->deadNotePanel = deadNotePanel;
    ui->settingBtn = settingBtn;
    ui->deadNoteBtn = deadNoteBtn;
    ui->addAmmo = addAmmo;
    ui->addHeath = addHeath;
    ui->addTeam = addTeam;
    ui->tutorialManager = tutorial;
    // The shop manager sits on the hidden shop object itself, and its wave text is a child of it,
    // so both appear and disappear with the shop.
    ui->shopManager = &shop->AddComponent<ShopManager>();
    shopWaveText = &shop->CreateChild("waveText").AddComponent<engine::Text>();
    ui->shopManager->waveText = shopWaveText;
  }
};

}  // namespace matchtest
