/*
 * Runs the real AdmobManager and panels against doubles that record what they are asked. Load
 * requests queue up in ScriptedNetwork with their callbacks; Fill or Fail answers the newest, and
 * the ScriptedAd that Fill returns keeps the earned callback for the test to fire. Answers arrive
 * off the main thread and take effect in a later frame, so a Step has to come between a callback
 * and its check. The panel pointers change with every build, so read them from the scene again
 * after a reload instead of keeping copies.
 */
#pragma once
// A scene for the advert glue: a network whose loads and callbacks the test answers, each from a
// thread of its own as a real client would, the analytics caught, and the panels that rewards
// reach (HUD, revive panel, result panel, notice), built again by every load of scene 0.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "match/DataManager.h"
#include "match/LevelManager.h"
#include "match/MatchTestScene.h"
#include "match/NofityManager.h"
#include "match/UIManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "services/AdmobManager.h"
#include "shop/ResuftManager.h"
#include "shop/ReviveManager.h"

namespace adverttest {

class ScriptedAd : public engine::FullScreenAd {
 public:
  // An advert is good for one show: once shown or destroyed it refuses, and the glue needs a new
  // load.
  bool CanShow() const override { return !shown && !destroyed; }
  void Show(std::function<void()> onEarned) override {
    shown = true;
    // Kept and not called, so the test decides when the reward is earned, how often and from which
    // thread.
    earned = std::move(onEarned);
  }
  std::string ResponseInfo() const override { return "scripted"; }
  void Destroy() override { destroyed = true; }
  bool shown = false;
  bool destroyed = false;
  std::function<void()> earned;
};

class ScriptedBanner : public engine::BannerView {
 public:
  void Load(const engine::AdRequest&) override { ++loads; }
  void Destroy() override { destroyed = true; }
  int loads = 0;
  bool destroyed = false;
};

class ScriptedNetwork : public engine::AdNetwork {
 public:
  struct Load {
    double at;
    std::vector<std::string> keywords;
    LoadCallback answer;
  };
  void Initialize(std::function<void()> onComplete) override {
    ++initialised;
    // Completion is held back until the AdvertScene constructor runs it.
    init = std::move(onComplete);
  }
  void LoadInterstitial(const std::string&, const engine::AdRequest& r, LoadCallback cb) override {
    inter.push_back({engine::Engine::Current()->time(), r.keywords, std::move(cb)});
  }
  void LoadRewarded(const std::string&, const engine::AdRequest& r, LoadCallback cb) override {
    reward.push_back({engine::Engine::Current()->time(), r.keywords, std::move(cb)});
  }
  std::shared_ptr<engine::BannerView> CreateBanner(const std::string&) override {
    banners.push_back(std::make_shared<ScriptedBanner>());
    return banners.back();
  }
  int initialised = 0;
  std::function<void()> init;
  // Requests are appended and stay after being answered, so size() counts the loads ever asked for
  // and back() is the latest one.
  std::vector<Load> inter;
  std::vector<Load> reward;
  std::vector<std::shared_ptr<ScriptedBanner>> banners;
};

class RecordingAnalytics : public engine::AnalyticsClient {
 public:
  using AnalyticsClient::LogEvent;
  // Flattens an event into one line that tests compare as text, such as "INTER_PAID
  // ad_format=Inter currency=EUR value=1234". Parameters keep the order they were given in. A
  // value that is neither a string nor a long long makes std::get throw.
  void LogEvent(std::string_view name, const std::vector<engine::AnalyticsParameter>& p) override {
    std::string line(name);
    for (const auto& param : p) {
      line += " " + param.name + "=";
      if (auto* s = std::get_if<std::string>(&param.value))
        line += *s;
      else
        line += std::to_string(std::get<long long>(param.value));
    }
    events.push_back(line);
  }
  std::vector<std::string> events;
};

// As the network would: from a thread of its own.
inline void FromNetworkThread(const std::function<void()>& call) {
  // Joining before returning lets callers capture locals by reference and read the results without
  // a race. An exception leaving the call, as from an empty function, ends the whole test program.
  std::thread(call).join();
}

class AdvertScene : public matchtest::MatchTestScene {
 public:
  // Any other network answers by itself; the scripted one waits for the test.
  explicit AdvertScene(
      std::unique_ptr<engine::AdNetwork> adverts = std::make_unique<ScriptedNetwork>()) {
    // Installed before the scene loads, so the panels find a store from their first frame. Being
    // in memory, it starts every scene with no saved coins or level.
    settings = engine::StoredSettings::OpenInMemory();
    engine::PlayerPrefs::Install(settings.get());
    // Gives null when the caller passed another kind of network; the check on network below then
    // skips the scripted initialisation.
    network =
        dynamic_cast<ScriptedNetwork*>(&world.AddSystem<engine::AdNetwork>(std::move(adverts)));
    analytics = static_cast<RecordingAnalytics*>(
        &world.AddSystem<engine::AnalyticsClient>(std::make_unique<RecordingAnalytics>()));
    world.RegisterScene(0, [this](engine::Scene& scene) { Build(scene); });
    world.LoadSceneNow(0);
    // The glue calls Initialize during this frame, which fills network->init. Running init before
    // that would call an empty function.
    Step();
    if (network) FromNetworkThread(network->init);
    Step();
  }
  // This body runs before the members are destroyed, so PlayerPrefs lets go of the settings while
  // they still exist.
  ~AdvertScene() { engine::PlayerPrefs::Install(nullptr); }

  AdmobManager& glue() const { return *AdmobManager::ins; }

  // Answers the last load of a kind with an advert, from the network's thread; the glue sees it
  // in the next frame.
  std::shared_ptr<ScriptedAd> Fill(std::vector<ScriptedNetwork::Load>& loads) {
    // Needs a scripted network and a load in the list, as back() on an empty vector is undefined.
    // The same holds for Fail.
    auto ad = std::make_shared<ScriptedAd>();
    FromNetworkThread([&] { loads.back().answer(ad, std::nullopt); });
    Step();
    return ad;
  }
  void Fail(std::vector<ScriptedNetwork::Load>& loads) {
    FromNetworkThread([&] { loads.back().answer(nullptr, engine::AdError{"no fill"}); });
    Step();
  }

  std::unique_ptr<engine::StoredSettings> settings;
  ScriptedNetwork* network = nullptr;
  RecordingAnalytics* analytics = nullptr;
  // Rebuilt by each load of scene 0.
  UIManager* ui = nullptr;
  ReviveManager* revive = nullptr;
  ResuftManager* result = nullptr;
  engine::Text* notice = nullptr;
  // 1 once the constructor is done; each later load of scene 0 adds one, which is how tests notice
  // a return home.
  int builds = 0;

 private:
  void Build(engine::Scene& scene) {
    ++builds;
    // Every load adds another glue, as the real home scene would. After the first load the new
    // copy removes itself, so reach the surviving one through glue().
    auto& glue = scene.Create("AdmobManager").AddComponent<AdmobManager>();
    glue._adInterId = "inter";
    glue._adRewardId = "reward";
    glue._adBannerId = "banner";
    scene.Create("LevelManager").AddComponent<LevelManager>();
    engine::SceneObject& hud = scene.Create("hud");
    ui = &hud.AddComponent<UIManager>();
    engine::SceneObject& revivePanel = hud.CreateChild("revivePanel");
    revive = &revivePanel.AddComponent<ReviveManager>();
    // The panels start hidden, so a test must activate the one it plays on before asking for its
    // reward.
    revivePanel.SetActive(false);
    ui->revivePanel = &revivePanel;
    engine::SceneObject& resultPanel = hud.CreateChild("resultPanel");
    result = &resultPanel.AddComponent<ResuftManager>();
    resultPanel.SetActive(false);
    revive->resultPanel = &resultPanel;
    auto& notices = hud.AddComponent<NofityManager>();
    engine::SceneObject& popup = hud.CreateChild("nofityPopup");
    notice = &popup.AddComponent<engine::Text>();
    notices.nofityPopup = &popup;
    // The glue's "Ad Not Available" message ends up in this text, which tests read through notice.
    notices.textNofity = notice;
    popup.SetActive(false);
  }
};

}  // namespace adverttest
