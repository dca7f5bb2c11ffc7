#pragma once
// The home screen's map shop and continue offer: the strip over the carousel's foot that sells
// the locked map shown ("mapPrice", "buyMapBtn"), and the "continueBtn" beside the main button.

#include <array>

#include "content/home/MapCatalogue.h"

namespace engine {
class SceneObject;
}
class HomeUIManager;
class MapManager;

namespace content {

// Coins per map. The locked two cost one and a half and three home-screen gifts (10000 each):
// a few launches' saving, so a new arena is a goal, not a given.
inline constexpr std::array<int, kMapCount> kMapPrices{0, 0, 0, 15000, 30000};

// Fills the hidden popupShopMap with the offer and adds the MapShop; adds the continue button.
void BuildMapShop(engine::SceneObject& canvas, HomeUIManager& home, MapManager& maps);
void BuildContinueButton(engine::SceneObject& canvas);

}  // namespace content
