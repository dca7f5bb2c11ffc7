/*
 * Sells locked maps for coins and keeps the stored map choice in step with the carousel. Awake
 * carries earlier purchases into the map list and picks the opening map; Update then compares the
 * carousel, the coin total and the home screen's confirmed flag every frame and redraws the popup
 * through ShowOffer when something changed. BuyMap acts on offered_, the map the popup last
 * showed.
 */
#include "frontend/MapShop.h"

#include "frontend/HomeUIManager.h"
#include "frontend/MapManager.h"
#include "match/DataManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

std::string MapShop::UnlockKey(int map) {
  return std::string(MAPUNLOCK) + std::to_string(map);
}

bool MapShop::Bought(int map) {
  return engine::PlayerPrefs::GetInt(UnlockKey(map)) == 1;
}

int MapShop::PlayableChoice(const std::vector<int>& prices) {
  const int map = engine::PlayerPrefs::GetInt(CHOSENMAP);
  if (map < 0 || map >= static_cast<int>(prices.size())) return 0;
  // With prices 0 and 500 and a stored choice of 1, map 1 is returned only once its unlock key
  // holds 1; before that the result is 0.
  return prices[map] == 0 || Bought(map) ? map : 0;
}

int MapShop::Price(int map) const {
  return map >= 0 && map < static_cast<int>(prices.size()) ? prices[map] : 0;
}

void MapShop::Awake() {
  if (buyMapBtn) buyMapBtn->onClick.AddListener([this] { BuyMap(); });
  if (!mapManager) return;
  for (size_t i = 0; i < mapManager->maps.size(); ++i)
    if (Bought(static_cast<int>(i))) mapManager->maps[i].isLock = false;
  // A visit home opens on the map last played, not on the first one.
  mapManager->currentMap = PlayableChoice(prices);
}

void MapShop::Update() {
  if (!mapManager) return;
  const int shown = mapManager->currentMap;
  if (shown < 0 || shown >= static_cast<int>(mapManager->maps.size())) return;
  const bool locked = mapManager->maps[shown].isLock;
  const bool choosing = homeUI && !homeUI->isMapSellectedComp;
  // A locked map is not stored, and the comparison keeps an unchanged choice from being written
  // again every frame.
  if (!locked && engine::PlayerPrefs::GetInt(CHOSENMAP) != shown)
    engine::PlayerPrefs::SetInt(CHOSENMAP, shown);
  const int offer = choosing && locked ? shown : -1;
  // The coin total is compared too, because a new total can make the same offer affordable.
  if (offer != offered_ || DataManager::GET_COIN() != coinsShown_) ShowOffer(offer);
}

void MapShop::ShowOffer(int map) {
  offered_ = map;
  coinsShown_ = DataManager::GET_COIN();
  if (popupShopMap) popupShopMap->SetActive(map >= 0);
  if (map < 0) return;
  const int price = Price(map);
  const bool affordable = coinsShown_ >= price;
  if (mapPrice) mapPrice->SetText(std::to_string(price) + " coins");
  if (buyMapText) buyMapText->SetText(affordable ? "BUY" : "NOT ENOUGH COINS");
  if (buyMapBtn) buyMapBtn->interactable = affordable;
}

void MapShop::BuyMap() {
  const int map = offered_;
  if (map < 0 || !mapManager) return;
  const int price = Price(map);
  const int coins = DataManager::GET_COIN();
  if (coins < price) return;
  // Both or neither: a kill between the two would take the coins and keep the map locked.
  engine::PlayerPrefs::SetMany(
      {{std::string(DataManager::COIN), coins - price}, {UnlockKey(map), 1}});
  engine::Log::Line("map " + std::to_string(map) + " bought for " + std::to_string(price) +
                    " coins");
  // The list entry is opened before SetMap redraws it, so the lock mark goes and the main button
  // opens.
  mapManager->maps[map].isLock = false;
  mapManager->SetMap(map);
  if (homeUI) homeUI->DisplayCoinText();
  ShowOffer(-1);
}
