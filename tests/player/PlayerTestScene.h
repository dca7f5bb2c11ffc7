#pragma once
// A small battle for the fighter tests: the game's own engine services, a floor, two fighter
// spawn points, a bare head-up display, the sound service with a named clip per sound index, an
// advert glue that counts its requests, and the human fighter from its template, with a joystick
// and a drag area that the test moves by hand. The clock is stepped at 60 frames a second.

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/characters/HumanFighterTemplate.h"
#include "match/IAdvertGlue.h"
#include "match/RandomPoint.h"
#include "match/SoundManager.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/TouchDragArea.h"
#include "player/WeaponManager.h"

namespace playertest {

constexpr float kFrame = 1.0f / 60.0f;

// A joystick held at a fixed input, as a thumb would hold it.
class HeldJoystick : public engine::Joystick {
 public:
  void Hold(glm::vec2 input) { input_ = input; }
};

// The advert glue as the fighter sees it: requests are counted, nothing is shown.
class CountingAdverts : public IAdvertGlue {
 public:
  void LoadBannerAd() override {}
  void ShowInterAd() override { ++interstitials; }
  void ShowRewardedAd(int) override {}
  int interstitials = 0;

 protected:
  void Awake() override { ins = this; }
};

class PlayerTestScene {
 public:
  static constexpr int kSoundCount = 8;
  static constexpr int kClipRate =
      8000;  // five-second silent clips: long enough to be heard playing
  const glm::vec3 kSpawnA{4.0f, 0.0f, 2.0f};
  const glm::vec3 kSpawnB{-3.0f, 0.0f, -5.0f};

  PlayerTestScene() : world(7) {
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(settings.get());
    // Not the first play: the display opens the shop flow instead of the tutorial.
    engine::PlayerPrefs::SetInt("FRISTPLAY", 1);
    content::InstallServices(world, content::Platform::Headless);
    input = world.GetSystem<engine::Input>();
    BuildFloor();
    BuildSpawnPoints();
    BuildHud();
    BuildSound();
    adverts = &world.CreateObject("AdmobManager").AddComponent<CountingAdverts>();
    // Two minutes of play behind, so the pacing lets through what the fighter asks for.
    adverts->interstitialPacing.Played(InterstitialPacing::kMinPlaySecondsBetween);
    BuildFighter();
  }
  ~PlayerTestScene() {
    engine::PlayerPrefs::Install(nullptr);
    engine::Log::SetEcho(true);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Whole frames until at least the given game time has passed.
  void Run(double seconds) {
    const double end = world.time() + seconds - 1e-6;
    while (world.time() < end) world.Step(kFrame);
  }

  engine::Transform& Hold() { return fighter->weaponHold->transform(); }
  // Switches the weapons' aim checks off, so that a test can set "Shoot" by hand and it stays.
  void HoldShootByHand() {
    for (WeaponManager* w : fighter->gameObject().GetComponentsInChildren<WeaponManager>(true))
      w->SetEnabled(false);
  }
  engine::SceneObject& Find(const std::string& name) {
    return *fighter->gameObject().FindDescendant(name);
  }
  bool Shown(const engine::Ref<engine::SceneObject>& o) const { return o->activeInHierarchy(); }
  std::string SoundPlaying() const {
    return soundSource->isPlaying() && soundSource->clip ? soundSource->clip->name() : "";
  }

  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
  engine::Engine world;
  engine::Input* input = nullptr;
  UIManager* ui = nullptr;
  engine::Text* healthText = nullptr;
  engine::Text* bulletText = nullptr;
  engine::Text* playerCountText = nullptr;
  engine::CanvasGroup* redView = nullptr;
  engine::SceneObject* revivePanel = nullptr;
  engine::SceneObject* warningBullet = nullptr;
  engine::SceneObject* winPopup = nullptr;
  engine::AudioSource* soundSource = nullptr;
  engine::AudioSource* musicSource = nullptr;
  CountingAdverts* adverts = nullptr;
  engine::SceneObject* wall = nullptr;
  HeldJoystick* joystick = nullptr;
  TouchDragArea* drag = nullptr;
  PlayerController* fighter = nullptr;

 private:
  void BuildFloor() {
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});
    // Across the arena at z = 10, for a fighter to run into; higher than the camera over the
    // fighter's shoulder.
    wall = &world.CreateObject("Wall");
    wall->SetTag("Wall");
    wall->transform().SetPosition({0.0f, 1.25f, 10.0f});
    wall->AddComponent<engine::BoxCollider>().SetSize({60.0f, 2.5f, 1.0f});
  }

  void BuildSpawnPoints() {
    engine::SceneObject& points = world.CreateObject("RandomPoint");
    auto& random = points.AddComponent<RandomPoint>();
    for (const glm::vec3& p : {kSpawnA, kSpawnB}) {
      engine::SceneObject& point = world.CreateObject("PlayerPos", &points);
      point.transform().SetPosition(p);
      random.playerPos.push_back(&point);
    }
    engine::SceneObject& anchors = world.CreateObject("TargetManager");
    auto& targets = anchors.AddComponent<TargetManager>();
    targets.player = &world.CreateObject("Players");
    targets.monster = &world.CreateObject("Monsters");
  }

  engine::SceneObject& Widget(engine::SceneObject& parent, const char* name) {
    return world.CreateObject(name, &parent);
  }

  void BuildHud() {
    engine::SceneObject& hud = world.CreateObject("Canvas");
    healthText = &Widget(hud, "heathPlayer").AddComponent<engine::Text>();
    bulletText = &Widget(hud, "bulletCount").AddComponent<engine::Text>();
    playerCountText = &Widget(hud, "playerCountText").AddComponent<engine::Text>();
    auto* monsterCountText = &Widget(hud, "monsterCountText").AddComponent<engine::Text>();
    redView = &Widget(hud, "redView").AddComponent<engine::CanvasGroup>();
    redView->SetAlpha(0.0f);
    revivePanel = &Widget(hud, "revivePanel");
    revivePanel->SetActive(false);
    warningBullet = &Widget(hud, "warningBullet");
    winPopup = &Widget(hud, "winPopup");
    winPopup->SetActive(false);
    ui = &hud.AddComponent<UIManager>();
    ui->heathPlayer = healthText;
    ui->bulletCount = bulletText;
    ui->playerCountText = playerCountText;
    ui->monsterCountText = monsterCountText;
    ui->redView = redView;
    ui->revivePanel = revivePanel;
    ui->warningBullet = warningBullet;
    ui->winPopup = winPopup;
  }

  void BuildSound() {
    engine::SceneObject& host = world.CreateObject("SoundManager");
    soundSource = &world.CreateObject("soundSource", &host).AddComponent<engine::AudioSource>();
    musicSource = &world.CreateObject("musicSource", &host).AddComponent<engine::AudioSource>();
    musicSource->loop = true;
    auto& sound = host.AddComponent<SoundManager>();
    sound.soundSource = soundSource;
    sound.musicSource = musicSource;
    for (int i = 0; i < kSoundCount; ++i)
      sound.sounds.push_back(engine::AudioClip::Make("sound" + std::to_string(i),
                                                     std::vector<float>(kClipRate * 5), kClipRate));
    musicSource->clip = sound.sounds[5];
    musicSource->Play();
  }

  void BuildFighter() {
    engine::SceneObject& controls = world.CreateObject("Controls");
    joystick = &world.CreateObject("leftJoyStick", &controls).AddComponent<HeldJoystick>();
    drag = &world.CreateObject("fixedTouchField", &controls).AddComponent<TouchDragArea>();
    engine::SceneObject& copy =
        world.Instantiate(content::HumanFighterPrefab(), TargetManager::ins->player->transform());
    fighter = copy.GetComponent<PlayerController>();
    fighter->leftJoyStick = joystick;
    fighter->fixedTouchField = drag;
  }
};

}  // namespace playertest
