#pragma once
// The monster book: a line per monster kind with its icon and how many the player has
// defeated since installation, rebuilt from the stored counts each time the book opens.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "records/DeadNoteMonster.h"

namespace engine {
class Button;
}

class DeadNoteManager : public engine::Behaviour {
 public:
  static constexpr const char* kCountCaption = "击败: ";
  static inline const glm::vec4 kDefeatedTint{1.0f, 1.0f, 1.0f, 1.0f};  // the icon's own colours

  engine::Prefab monsterPrefabs;  // one line; carries a WantedDisplay
  engine::Ref<engine::SceneObject> contentPos;
  engine::Ref<engine::Button> closeBtn;
  std::vector<DeadNoteMonster> deadNoteMonsters;  // in kind order

  // Replaces the lines of the last opening with one per entry, counts as stored now.
  void InitDeadNoteDisplay();
  void Close();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void RemoveLines();
  void AddLine(const DeadNoteMonster& entry, int kind);

  std::vector<engine::Ref<engine::SceneObject>> lines_;
};
