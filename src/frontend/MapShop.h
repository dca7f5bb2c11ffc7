#pragma once
// Coins buy maps: while the carousel shows a locked map, the map shop popup offers it at its
// price; buying spends the coins and unlocks the map for good in one transaction. Also keeps the
// stored choice of map that the battle is built on: the open map the carousel shows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class HomeUIManager;
class MapManager;

class MapShop : public engine::Behaviour {
 public:
  // The map the next battle is fought on.
  static constexpr std::string_view CHOSENMAP = "MAP";
  // A bought map's key is this prefix and its index ("MAPUNLOCK3"), stored as 1.
  static constexpr std::string_view MAPUNLOCK = "MAPUNLOCK";

  engine::Ref<MapManager> mapManager;
  engine::Ref<HomeUIManager> homeUI;
  engine::Ref<engine::SceneObject> popupShopMap;
  engine::Ref<engine::Button> buyMapBtn;
  engine::Ref<engine::Text> buyMapText;  // the button's caption
  engine::Ref<engine::Text> mapPrice;
  // Coins per map, by index; 0 for a map that was never for sale.
  std::vector<int> prices;

  static std::string UnlockKey(int map);
  static bool Bought(int map);
  // The stored choice when it is a map there is and may be played (free or bought); else map 0.
  static int PlayableChoice(const std::vector<int>& prices);

  // Spends the shown map's price and unlocks it; nothing without the coins.
  void BuyMap();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowOffer(int map);
  int Price(int map) const;

  int offered_ = -1;  // the map the popup shows; -1 while hidden
  int coinsShown_ = -1;
};
