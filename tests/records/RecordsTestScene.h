/*
 * Puts in-memory settings in place, loads a scene whose builder creates the HUD records, and runs
 * one step before a test body begins. Tests then reach the leaderboard and kill feed through their
 * static instances, and the book through pointers the builder stored. The book starts inactive, so
 * OpenBook activates it and steps once more.
 */
#pragma once
// The records as the battle HUD builds them, on a canvas of their own: the leaderboard, the
// kill feed and the monster book's panel (hidden), with the stored settings in memory.

#include <memory>
#include <string>
#include <vector>

#include "content/battle/RecordsHud.h"
#include "match/DataManager.h"
#include "match/MatchTestScene.h"
#include "platform/core/Scene.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "records/DeadNoteManager.h"
#include "records/KillStatus.h"
#include "records/Leaderboard.h"
#include "records/LeaderboardLine.h"

namespace recordstest {

class RecordsTestScene : public matchtest::MatchTestScene {
 public:
  RecordsTestScene() {
    settings_ = engine::StoredSettings::OpenInMemory();
    // Comes before the scene loads, so whatever reads preferences while it is built or stepped
    // gets this store.
    engine::PlayerPrefs::Install(settings_.get());
    world.AddSystem(std::make_unique<engine::EventSystem>());
    input->SetScreenSize({1920, 1080});
    world.RegisterScene(1, [this](engine::Scene& s) { Build(s); });
    world.LoadSceneNow(1);
    Step();
  }
  // This body runs before settings_ and the base class are destroyed, so PlayerPrefs holds no
  // dangling pointer during the rest of the teardown.
  ~RecordsTestScene() { engine::PlayerPrefs::Install(nullptr); }

  Leaderboard& board() const { return *Leaderboard::ins; }
  KillStatus& feed() const { return *KillStatus::ins; }
  // Rows count from zero; at() throws on an index past the last one.
  LeaderboardLine& row(size_t i) const { return *board().leaderBoardPlayerInfos.at(i); }

  void OpenBook() {
    bookPanel->SetActive(true);
    Step();
  }
  // The lines under the book's content, in order.
  std::vector<engine::SceneObject*> BookLines() const {
    // Borrowed pointers: contentPos still owns its children, so the list goes stale once they are
    // removed.
    std::vector<engine::SceneObject*> lines;
    for (const auto& child : book->contentPos->children()) lines.push_back(child.get());
    return lines;
  }

  // Null until Build runs during the constructor's scene load.
  engine::SceneObject* bookPanel = nullptr;
  DeadNoteManager* book = nullptr;

 private:
  void Build(engine::Scene& s) {
    s.Create("data").AddComponent<DataManager>();
    engine::SceneObject& canvas = s.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    content::BuildLeaderboard(canvas);
    content::BuildKillFeed(canvas);
    bookPanel = &canvas.CreateChild("deadNotePanel");
    content::BuildMonsterBook(*bookPanel);
    book = bookPanel->GetComponent<DeadNoteManager>();
    bookPanel->SetActive(false);
  }

  std::unique_ptr<engine::StoredSettings> settings_;
};

}  // namespace recordstest
