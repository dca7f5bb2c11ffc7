/*
 * Each time the object is enabled, the old lines are hidden and destroyed, then one line is
 * instantiated per entry of deadNoteMonsters, with the entry's index used as the kind to look up
 * in DataManager. Closing only deactivates the object, so its lines stay until the next opening
 * replaces them.
 */
#include "records/DeadNoteManager.h"

#include <string>

#include "match/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/WantedDisplay.h"

void DeadNoteManager::Awake() {
  if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
}

void DeadNoteManager::OnEnable() {
  InitDeadNoteDisplay();
}

void DeadNoteManager::Close() {
  gameObject().SetActive(false);
}

void DeadNoteManager::InitDeadNoteDisplay() {
  RemoveLines();
  if (!monsterPrefabs || !contentPos) {
    engine::Log::Line("the monster book has no line template or content; it stays empty");
    return;
  }
  for (size_t kind = 0; kind < deadNoteMonsters.size(); ++kind)
    AddLine(deadNoteMonsters[kind], static_cast<int>(kind));
}

void DeadNoteManager::RemoveLines() {
  for (const auto& line : lines_) {
    if (!line) continue;
    // Destroyed at the end of the frame; hidden now, so this opening never shows both sets.
    line->SetActive(false);
    engine::Destroy(*line);
  }
  lines_.clear();
}

void DeadNoteManager::AddLine(const DeadNoteMonster& entry, int kind) {
  engine::SceneObject& line = engine::Instantiate(monsterPrefabs, contentPos->transform());
  // Recorded before the WantedDisplay is looked up, so a line without one is still removed at the
  // next opening.
  lines_.push_back(&line);
  auto* display = line.GetComponent<WantedDisplay>();
  if (!display) return;
  const int kills = DataManager::ins ? DataManager::ins->GetKillValue(kind) : 0;
  if (display->killCountText)
    display->killCountText->SetText(kCountCaption + std::to_string(kills));
  if (!display->monsterIcon) return;
  display->monsterIcon->sprite = entry.icon;
  // With no kills, or no DataManager to ask, the icon keeps the template's colour.
  if (kills >= 1) display->monsterIcon->color = kDefeatedTint;
}
