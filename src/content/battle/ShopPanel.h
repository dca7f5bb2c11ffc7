#pragma once
// The buff shop as the battle scene shows it: a panel under the HUD canvas, hidden until the
// match flow opens it, with the wave caption and two offer cards filled from the catalogue.

namespace engine {
class SceneObject;
}
class ShopManager;
class UIManager;

namespace content {

// Adds, under `canvas` (the HUD's, after its own widgets so the shop draws over them):
// - "shopManager", hidden, carrying ShopManager with the whole catalogue; inside it "waveText",
//   "spawnPos" and the cards "buffDisplay0" and "buffDisplay1", each a BuffDisplay with the
//   widgets "title", "iconSmall", "iconBig", "value", "currentValue" and the button "btnClaim";
// - "effectShopDisplay", carrying EffectShopDisplay with its hidden "silentShot",
//   "infinityBullet" and "x2Speed".
// Sets ui.shopManager and ui.effectShopDisplay.
ShopManager& BuildShopPanel(engine::SceneObject& canvas, UIManager& ui);

}  // namespace content
