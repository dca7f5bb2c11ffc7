#pragma once
// A small battle for the buff shop: the shop panel as the battle scene builds it (or with a
// catalogue of the test's own), the human fighter with a weapon list that records what it is
// asked to equip, a wave director with an AI fighter template, the fighter anchor and one fighter
// spawn point, and a HUD canvas with the countdown widgets. Not a first play, so the shop opens
// 1 second in, as it does in the game; clicks go through the pointer routing like a thumb's.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/battle/ShopPanel.h"
#include "match/DataManager.h"
#include "match/LevelManager.h"
#include "match/MatchTestScene.h"
#include "match/RandomPoint.h"
#include "match/TargetManager.h"
#include "match/UIManager.h"
#include "platform/core/Component.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/IWeaponDataList.h"
#include "player/PlayerController.h"
#include "shop/BuffDisplay.h"
#include "shop/Item.h"
#include "shop/ShopManager.h"

namespace shoptest {

using matchtest::kFrame;

// The weapons on the human fighter as the shop sees them: only the equip requests matter.
class RecordingWeapons : public engine::Component, public IWeaponDataList {
 public:
  void InitWeapon(WeaponType weaponType) override { equipped.push_back(weaponType); }
  std::vector<WeaponType> equipped;
};

// A catalogue entry with only what the shop logic reads.
inline Item Entry(int id, ItemPool tier, std::string title, float shown = 1.0f) {
  Item item;
  item.id = id;
  item.itemPool = tier;
  item.title = std::move(title);
  item.valueFirst = shown;
  return item;
}

class ShopTestScene : public matchtest::MatchTestScene {
 public:
  // `items` replaces the authored catalogue before the shop first opens.
  explicit ShopTestScene(std::optional<std::vector<Item>> items = std::nullopt, uint64_t seed = 1)
      : MatchTestScene(seed) {
    world.AddSystem(std::make_unique<engine::EventSystem>());  // after Input: reads its pointers
    engine::PlayerPrefs::Install(settings.get());
    engine::PlayerPrefs::SetInt(DataManager::FRISTPLAY, 1);
    auto battle = engine::SceneObject::Make("battle");
    BuildAnchorsAndPoint(*battle);
    BuildLevel(*battle);
    BuildHud(*battle);
    if (items) shop->items = std::move(*items);
    BuildFighter();
    world.Adopt(std::move(battle), nullptr);
    Run(UIManager::kShopDelay + kFrame);
  }
  ~ShopTestScene() { engine::PlayerPrefs::Install(nullptr); }

  // Opens the shop for a wave, as the win pause does after raising the wave number.
  void OpenFor(int wave) {
    ui->ShowShop(false);
    level->waveCurrent = wave;
    ui->ShowShop(true);
  }
  bool ShopOpen() const { return shop->gameObject().activeSelf(); }
  BuffDisplay& Card(int slot) const { return *shop->buffDisplays.at(slot); }
  bool CardShown(int slot) const { return Card(slot).gameObject().activeSelf(); }
  std::string Title(int slot) const { return Card(slot).title->text(); }

  // A finger down and up on the card's claim button, within one frame.
  void TapClaim(int slot) {
    const glm::vec2 at = ClaimCentre(slot);
    input->TouchDown(0, at);
    input->TouchUp(0, at);
    Step();
  }
  glm::vec2 ClaimCentre(int slot) const {
    return Card(slot).btnClaim->GetComponent<engine::RectTransform>()->screenRect().center();
  }

  int AIFighters() const {
    int n = 0;
    for (const auto& child : fighterAnchor->children()) n += child->name().rfind("ai", 0) == 0;
    return n;
  }

  std::unique_ptr<engine::StoredSettings> settings = engine::StoredSettings::OpenInMemory();
  engine::SceneObject* fighterAnchor = nullptr;
  LevelManager* level = nullptr;
  UIManager* ui = nullptr;
  ShopManager* shop = nullptr;
  engine::SceneObject* readyPopup = nullptr;
  engine::Text* readyText = nullptr;
  PlayerController* fighter = nullptr;
  RecordingWeapons* weapons = nullptr;

 private:
  void BuildAnchorsAndPoint(engine::SceneObject& battle) {
    auto& anchors = battle.CreateChild("anchors");
    auto& targets = anchors.AddComponent<TargetManager>();
    targets.monster = &anchors.CreateChild("monsterAnchor");
    fighterAnchor = &anchors.CreateChild("fighterAnchor");
    targets.player = fighterAnchor;
    auto& points = battle.CreateChild("points");
    points.AddComponent<RandomPoint>().playerPos.emplace_back(points.CreateChild("fighterPoint"));
  }

  void BuildLevel(engine::SceneObject& battle) {
    level = &battle.CreateChild("level").AddComponent<LevelManager>();
    level->prefabAIPlayer = Numbered("ai");
  }

  void BuildHud(engine::SceneObject& battle) {
    auto& canvas = battle.CreateChild("Canvas");
    canvas.AddComponent<engine::Canvas>();
    readyPopup = &canvas.CreateChild("readyPopup");
    readyPopup->AddComponent<engine::RectTransform>();
    readyPopup->SetActive(false);
    readyText = &readyPopup->CreateChild("readyText").AddComponent<engine::Text>();
    ui = &canvas.AddComponent<UIManager>();
    ui->readyPopup = readyPopup;
    ui->readyText = readyText;
    shop = &content::BuildShopPanel(canvas, *ui);
  }

  void BuildFighter() {
    auto& body = fighterAnchor->CreateChild("fighter");
    fighter = &body.AddComponent<PlayerController>();
    weapons = &body.AddComponent<RecordingWeapons>();
  }
};

}  // namespace shoptest
