/*
 * Steps through the maps and draws the one shown. The buttons move currentMap and pass it to
 * SetMap, which draws that map and tells the home screen whether its main button is open; SetMap
 * itself leaves currentMap alone.
 */
#include "frontend/MapManager.h"

#include <algorithm>

#include "frontend/HomeUIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void MapManager::Awake() {
  if (btnNext) btnNext->onClick.AddListener([this] { OnNext(); });
  if (btnPrevious) btnPrevious->onClick.AddListener([this] { OnPrevious(); });
}

void MapManager::Start() {
  SetMap(currentMap);
}

void MapManager::SetMap(int value) {
  if (value < 0 || value >= static_cast<int>(maps.size())) return;
  const Map& m = maps[value];
  if (iconMap) iconMap->sprite = m.imgIconMap;
  if (backgroundMap) backgroundMap->sprite = m.imgBackgroundMap;
  ShowStars(m.star);
  if (lockOb) lockOb->SetActive(m.isLock);
  if (homeUI) homeUI->SwitchBth(!m.isLock);
}

// With lit at 3, marks 0 to 2 are shown and the others hidden.
void MapManager::ShowStars(int lit) {
  const int shown = std::min<int>(kMaxStars, static_cast<int>(stars.size()));
  for (int i = 0; i < shown; ++i)
    if (stars[i]) stars[i]->SetActive(i < lit);
}

void MapManager::OnNext() {
  const int count = static_cast<int>(maps.size());
  // With three maps, next from 2 gives 0 and previous from 0 gives 2.
  currentMap = currentMap + 1 >= count ? 0 : currentMap + 1;
  SetMap(currentMap);
}

void MapManager::OnPrevious() {
  currentMap = currentMap - 1 < 0 ? static_cast<int>(maps.size()) - 1 : currentMap - 1;
  SetMap(currentMap);
}
