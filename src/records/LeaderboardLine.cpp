/*
 * Copies the row's values to the labels that are set; both colour and background are chosen anew
 * on each call, since ranking can move id 0 to another row.
 */
#include "records/LeaderboardLine.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LeaderboardLine::UpdateDisplay() {
  if (namePlayer) namePlayer->SetText(namePlayerVal);
  if (killCount) killCount->SetText(std::to_string(killCountVal));
  if (rank) rank->SetText(std::to_string(rankVal));
  const bool isPlayer = id == kPlayerId;
  if (bg) bg->sprite = isPlayer ? bgPlayer : bgOtherPlayer;
  const glm::vec4 colour = isPlayer ? kPlayerColour : kOtherColour;
  if (namePlayer) namePlayer->color = colour;
  if (killCount) killCount->color = colour;
}
