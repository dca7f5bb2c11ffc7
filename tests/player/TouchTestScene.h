#pragma once
// A small screen for the touch controls: the game's engine services at 1920 x 1080 (one canvas
// unit a pixel), the match flow with a shop to open, the sound service with a named clip per
// sound index, the movement joystick, the drag area and the tutorial with its two hints. The
// stored "FRISTPLAY" is set before the first frame; the clock is stepped at 60 frames a second.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/Content.h"
#include "match/DataManager.h"
#include "match/MatchTestScene.h"
#include "match/SoundManager.h"
#include "match/UIManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/DynamicJoystick.h"
#include "player/FixedTouchField.h"
#include "player/TutorialManager.h"
#include "shop/ShopManager.h"

namespace touchtest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRadius = 100.0f;  // of the joystick's ring, canvas units (= pixels here)
const glm::vec2 kJoystickCentre{400.0f, 350.0f};
const glm::vec2 kJoystickSize{600.0f, 600.0f};
const glm::vec2 kDragCentre{1400.0f, 540.0f};
const glm::vec2 kDragSize{1000.0f, 1080.0f};

class TouchTestScene {
 public:
  static constexpr int kSoundCount = 8;

  explicit TouchTestScene(int firstPlay) : world(1) {
    engine::Log::SetEcho(false);
    engine::Trace::SetSink(&sink);
    engine::PlayerPrefs::Install(settings.get());
    engine::PlayerPrefs::SetInt(DataManager::FRISTPLAY, firstPlay);
    content::InstallServices(world, content::Platform::Headless);
    input = world.GetSystem<engine::Input>();
    BuildSound();
    BuildCanvas();
  }
  ~TouchTestScene() {
    engine::PlayerPrefs::Install(nullptr);
    engine::Trace::SetSink(nullptr);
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
  // Down in one frame, up in the next.
  void Tap(glm::vec2 at, int finger = 0) {
    input->TouchDown(finger, at);
    Step();
    input->TouchUp(finger, at);
    Step();
  }

  int Progress() const { return DataManager::GET_FRISTPLAY(); }
  bool ShopOpen() const { return shop->activeSelf(); }
  bool Shown(const engine::SceneObject& o) const { return o.activeInHierarchy(); }
  glm::vec2 RingCentre() const { return ring->screenRect().center(); }
  // How often the sound at the index was started.
  int TimesPlayed(int index) const {
    int n = 0;
    for (const auto& e : sink.events)
      n += e.kind == "sound" &&
           e.fields.find("\"clip\":\"clip" + std::to_string(index) + "\"") != std::string::npos;
    return n;
  }

  matchtest::CatchingSink sink;
  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
  engine::Engine world;
  engine::Input* input = nullptr;
  UIManager* ui = nullptr;
  engine::SceneObject* shop = nullptr;
  DynamicJoystick* joystick = nullptr;
  engine::RectTransform* ring = nullptr;
  FixedTouchField* drag = nullptr;
  TutorialManager* tutorial = nullptr;
  std::vector<engine::SceneObject*> hints;

 private:
  engine::RectTransform& Place(const std::string& name, glm::vec2 centre, glm::vec2 size,
                               engine::SceneObject& parent) {
    engine::SceneObject& o = world.CreateObject(name, &parent);
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.anchoredPosition = centre;
    rect.sizeDelta = size;
    return rect;
  }

  void BuildSound() {
    engine::SceneObject& host = world.CreateObject("SoundManager");
    auto& source = world.CreateObject("soundSource", &host).AddComponent<engine::AudioSource>();
    auto& sound = host.AddComponent<SoundManager>();
    sound.soundSource = &source;
    for (int i = 0; i < kSoundCount; ++i)
      sound.sounds.push_back(
          engine::AudioClip::Make("clip" + std::to_string(i), std::vector<float>(64, 0.5f), 44100));
  }

  void BuildCanvas() {
    engine::SceneObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    ui = &canvas.AddComponent<UIManager>();
    shop = &world.CreateObject("shop", &canvas);
    shop->SetActive(false);
    ui->shopManager = &shop->AddComponent<ShopManager>();

    engine::RectTransform& area = Place("joystick", kJoystickCentre, kJoystickSize, canvas);
    area.gameObject().AddComponent<engine::Image>().color.w = 0.0f;  // invisible, still pressed
    ring = &Place("ring", {0.0f, 0.0f}, glm::vec2(2.0f * kRadius), area.gameObject());
    engine::RectTransform& knob = Place("knob", {0.0f, 0.0f}, {80.0f, 80.0f}, ring->gameObject());
    joystick = &area.gameObject().AddComponent<DynamicJoystick>();
    joystick->background = ring;
    joystick->handle = &knob;

    engine::RectTransform& field = Place("drag", kDragCentre, kDragSize, canvas);
    field.gameObject().AddComponent<engine::Image>().color.w = 0.0f;
    drag = &field.gameObject().AddComponent<FixedTouchField>();

    engine::SceneObject& steps = world.CreateObject("tutorial", &canvas);
    tutorial = &steps.AddComponent<TutorialManager>();
    for (const char* name : {"hint0", "hint1"}) {
      engine::SceneObject& hint = world.CreateObject(name, &steps);
      hint.SetActive(false);
      tutorial->step.push_back(&hint);
      hints.push_back(&hint);
    }
    steps.SetActive(false);
    ui->tutorialManager = tutorial;
  }
};

}  // namespace touchtest
