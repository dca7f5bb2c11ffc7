/*
 * Gives a test a home screen that can be read and clicked as soon as the object is built. The
 * constructor installs a settings store, writes the Stored values into it, and only then loads the
 * scene and steps one frame, so the scene starts from those values. After that the helpers look
 * widgets up by name in the running world, and BattleStarted reads the trace.
 */
#pragma once
// The home scene as the game builds it, over the headless services, with stored settings the
// test fills first. Scene 1 is an empty stand-in, so a start of the battle shows as its load.

#include <memory>
#include <string>

#include "content/Content.h"
#include "content/home/HomeScene.h"
#include "frontend/HomeUIManager.h"
#include "frontend/MapManager.h"
#include "frontend/SettingManager.h"
#include "match/DataManager.h"
#include "match/MatchTestScene.h"
#include "match/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hometest {

struct Stored {
  int firstPlay = 3;  // a player who has played before
  int coins = 0;
  float music = 0.0f;
  float sounds = 0.0f;
};

class HomeScene : public matchtest::MatchTestScene {
 public:
  // A store passed as keep stays the caller's and must outlive this object. It can carry other
  // settings from one scene to the next, but the four Stored values are written over it each time.
  explicit HomeScene(Stored stored = {}, engine::StoredSettings* keep = nullptr) {
    if (!keep) {
      own = engine::StoredSettings::OpenInMemory();
      keep = own.get();
    }
    engine::PlayerPrefs::Install(keep);
    engine::PlayerPrefs::SetInt(DataManager::FRISTPLAY, stored.firstPlay);
    engine::PlayerPrefs::SetInt(DataManager::COIN, stored.coins);
    engine::PlayerPrefs::SetFloat(DataManager::BGM, stored.music);
    engine::PlayerPrefs::SetFloat(DataManager::SOUNDFX, stored.sounds);
    content::InstallServices(world, content::Platform::Headless);
    world.RegisterScene(content::kHomeSceneIndex, content::BuildHomeScene);
    world.RegisterScene(1, [](engine::Scene&) {});
    world.LoadSceneNow(content::kHomeSceneIndex);
    Step();
  }
  // Runs before own is destroyed, so the preferences never point at a deleted store.
  ~HomeScene() { engine::PlayerPrefs::Install(nullptr); }

  HomeUIManager& home() const { return *HomeUIManager::ins; }
  MapManager& maps() const { return *world.Find("MapManager")->GetComponent<MapManager>(); }
  engine::SceneObject* Shown(const std::string& name) const { return world.Find(name); }
  std::string Caption(const std::string& label) const {
    return world.Find(label)->GetComponent<engine::Text>()->text();
  }
  // Invokes the handler directly, without a touch, so it does not test whether the button can be
  // reached on screen. The step lets the effects of the click show.
  void Click(const std::string& button) {
    world.Find(button)->GetComponent<engine::Button>()->onClick.Invoke();
    Step();
  }
  // Searches the trace for a load of scene 1, so it stays true once the battle has started.
  bool BattleStarted() const { return !Events("scene", "\"index\":1").empty(); }
  bool MusicPlaying() const { return SoundManager::ins->musicSource->isPlaying(); }

  std::unique_ptr<engine::StoredSettings> own;
};

}  // namespace hometest
