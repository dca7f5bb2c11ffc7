#pragma once
// The panels that continue or end a run as the battle scene builds them, over a HUD with an
// empty revive panel, an advert glue that records its requests, and a leaderboard whose kills the
// test sets. Scene 0 is registered (empty) so that a return home can be seen as a scene load.

#include <memory>
#include <vector>

#include "content/battle/RunEndPanels.h"
#include "match/DataManager.h"
#include "match/IAdvertGlue.h"
#include "match/MatchTestScene.h"
#include "match/UIManager.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "records/Leaderboard.h"
#include "shop/DisplayAdsManager.h"
#include "shop/ResuftManager.h"
#include "shop/ReviveManager.h"
#include "shop/RewardSlide.h"

namespace runendtest {

class RecordingGlue : public IAdvertGlue {
 public:
  void LoadBannerAd() override {}
  void ShowInterAd() override { ++interstitials; }
  bool InterAdReady() const override { return ready; }
  void ShowRewardedAd(int rewardId) override { rewarded.push_back(rewardId); }
  int interstitials = 0;
  bool ready = true;
  std::vector<int> rewarded;

 protected:
  void Awake() override { ins = this; }
};

class RunEndScene : public matchtest::MatchTestScene {
 public:
  RunEndScene() {
    settings = engine::StoredSettings::OpenInMemory();
    engine::PlayerPrefs::Install(settings.get());
    world.RegisterScene(0, [](engine::Scene&) {});
    glue = &world.CreateObject("glue").AddComponent<RecordingGlue>();
    board = &world.CreateObject("board").AddComponent<Leaderboard>();
    engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    ui = &canvas.AddComponent<UIManager>();
    engine::SceneObject& revivePanel = canvas.CreateChild("revivePanel");
    revivePanel.SetActive(false);
    ui->revivePanel = &revivePanel;
    content::BuildRunEndPanels(canvas, *ui, nullptr);
    resultPanel = canvas.FindDescendant("resultPanel");
    Step();
  }
  ~RunEndScene() { engine::PlayerPrefs::Install(nullptr); }

  std::unique_ptr<engine::StoredSettings> settings;
  RecordingGlue* glue = nullptr;
  Leaderboard* board = nullptr;
  UIManager* ui = nullptr;
  engine::SceneObject* resultPanel = nullptr;

  ReviveManager& revive() const { return *ui->revivePanel->GetComponent<ReviveManager>(); }
  ResuftManager& result() const { return *resultPanel->GetComponent<ResuftManager>(); }
  RewardSlide& slide() const {
    return *resultPanel->FindDescendant("rewardSlide")->GetComponent<RewardSlide>();
  }
  engine::Text& Label(const std::string& name) const {
    return *world.Find(name)->GetComponent<engine::Text>();
  }
  bool WentHome() const { return !Events("scene", "\"index\":0").empty(); }
};

}  // namespace runendtest
