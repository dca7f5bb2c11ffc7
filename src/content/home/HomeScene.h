#pragma once
// Scene 0, the home screen: the coin total, the map carousel with its five maps, the main button
// that confirms the map and then starts the battle, the settings, and the services that live on
// from here (sound, adverts).

namespace engine {
class Scene;
}

namespace content {

inline constexpr int kHomeSceneIndex = 0;

// Roots: "Main Camera", "SoundManager", "AdmobManager", "MapManager" (before the canvas, so the
// carousel's first-frame caption comes before the home screen's own) and "Canvas" with
// HomeUIManager. Widgets are named after the fields they fill: "sellectBtn", "textPlayBtn",
// "changeMap", "settingBtn", "textCoin", "popupSellectMap" (with "iconMap", "btnNext",
// "btnPrevious", "lockOb", "star0".."star4"), "backgroundMap", "popupShopMap", "popupSetting".
void BuildHomeScene(engine::Scene& scene);

}  // namespace content
