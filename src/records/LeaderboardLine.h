#pragma once
// One row of the kill leaderboard: rank, name and kill count, with the human fighter's row
// marked by its own background and yellow texts. Ranking moves the values between rows; the
// row itself stays at its place in the column.

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LeaderboardLine : public engine::Behaviour {
 public:
  static constexpr int kPlayerId = 0;  // the human fighter
  static inline const glm::vec4 kOtherColour{1.0f, 1.0f, 1.0f, 1.0f};
  static inline const glm::vec4 kPlayerColour{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

  engine::Ref<engine::Text> rank;
  engine::Ref<engine::Text> namePlayer;
  engine::Ref<engine::Text> killCount;
  engine::Ref<engine::Image> bg;
  engine::Sprite bgPlayer;
  engine::Sprite bgOtherPlayer;

  int id = 0;
  int rankVal = 0;  // 1-based; 0 until the first ranking
  std::string namePlayerVal;
  int killCountVal = 0;

  // Writes the values to the labels and marks the human fighter's row. The rank's colour is
  // the template's.
  void UpdateDisplay();
};
